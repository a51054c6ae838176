/*
 * Shows a long list through a few row objects that move to other data rows as the content scrolls.
 * Reload tears down the earlier rows, measures every data row into _posHeight, then makes and
 * fills the row objects. Each scroll event runs the scroll handlers and then Recycle, which works
 * out the wanted rows and hands free objects to MoveItem and Fill. Callbacks may reload or dispose
 * the list in the middle of a pass, so each pass remembers m_loadSerial and stops once
 * DestroyItems has raised it.
 */
#include "HotfixFramework/UIWidgets/ListView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "BaseLib/Utils/Logger.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/ScrollRect.h"

namespace Hotfix {

namespace {

// Rows of an earlier load live to the next frame: the handler that reloaded the list (a row's own
// button, say) may go on after the reload.
engine::Task<> KeepUntilNextFrame(std::vector<std::shared_ptr<ListItemBase>> rows) {
    // The rows are a by-value parameter, so the coroutine itself owns them across the wait; a
    // reference would dangle once DestroyItems returns.
    co_await engine::NextFrame();
    rows.clear();
}

}  // namespace

ListView::ListView(std::string uiName) : UIBaseView(std::move(uiName)) {}

// The null height handler makes ItemHeight use the template's rectangle, and a maxShowItems of 0
// means no cap.
void ListView::Reload(int32_t items, ListItemBase* itemTemplate, OnItemLoadedHandler handler, bool isKeep) {
    Reload(items, itemTemplate, nullptr, std::move(handler), isKeep, 0);
}

void ListView::Reload(int32_t items, ListItemBase* itemTemplate, ItemHeightHandler itemHeightHandler,
                      OnItemLoadedHandler handler, bool isKeep, int32_t maxShowItems) {
    if (IsDisposed()) return;
    m_template = itemTemplate;
    _itemHeightHandler = std::move(itemHeightHandler);
    _onItemLoaded = handler ? std::move(handler) : OnItemLoadedHandler([](ListItemBase& item) {
        item.Show({});
        return true;
    });
    _maxShowItems = maxShowItems;
    // The old position has to be read before DestroyItems, which scrolls the content back to the
    // top.
    engine::Vector3 kept{0, 0, 0};
    if (_scrollView) {
        if (_content) kept = _content->LocalPosition();
        DestroyItems();
    }
    // False also means that a fill callback has reloaded or disposed the list. The kept position
    // must not be applied then, as the rows belong to the newer load.
    if (!CreateItems(std::max(items, 0), itemTemplate)) return;
    if (isKeep && _content) {
        _content->SetLocalPosition(kept);
        // The new row objects stand at data rows 0, 1, 2 and so on, so a kept position needs a
        // recycling pass at once to bring them into view.
        OnScroll({kept.x, kept.y});
    }
}

bool ListView::CreateItems(int32_t items, ListItemBase* itemTemplate) {
    engine::GameObject* go = DisplayObject();
    if (!go) return false;
    _scrollView = go->GetComponent<engine::ScrollRect>();
    _viewport = RootRect();
    _content = _scrollView ? _scrollView->Content() : nullptr;
    if (!_scrollView || !_viewport || !_content) {
        BaseLib::Logger::LogError("ListView.Reload() => the scroll view component (with its content) is missing, View:" +
                                  BaseLib::Logger::TypeName(typeid(*this)));
        // Cleared because Reload, ScrollToItem and WaitAndSetTouch take a set _scrollView to mean
        // that the list is usable.
        _scrollView = nullptr;
        return false;
    }
    if (!itemTemplate || !itemTemplate->DisplayObject()) {
        BaseLib::Logger::LogError("ListView.Reload() => no row template, View:" + BaseLib::Logger::TypeName(typeid(*this)));
        return false;
    }
    _elasticValue = _scrollView->Elasticity();
    engine::GameObject* templateObject = itemTemplate->DisplayObject();
    // Counting down keeps the remaining child indices valid while children go. The template is
    // spared because every row is copied from it.
    for (int i = _content->ChildCount(); i-- > 0;) {
        engine::GameObject* child = _content->GetChild(i)->gameObject();
        if (child != templateObject) engine::Destroy(child);
    }
    // Set before the first fill: a callback that reloads needs DestroyItems to do its work, and
    // without this flag it returns early.
    _isInit = true;

    // Every load sets both axes anew, whatever SetTouchEnabled has applied before.
    _scrollView->SetVertical(true);
    _scrollView->SetHorizontal(false);
    _content->SetAnchorMin({0, 1});
    _content->SetAnchorMax({1, 1});
    if (_centerOnItem) _scrollView->SetInertia(false);

    // Layout pass: row centres from the top and the smallest row.
    _posHeight.clear();
    // For heights 100, 50 and 80 the centres are 50, 125 and 190, the total is 230 and the
    // smallest row is 50.
    _posHeight.reserve(static_cast<size_t>(items));
    _itemMinSize = -1;
    float total = 0;
    for (int32_t i = 0; i < items; ++i) {
        const float h = ItemHeight(i);
        _posHeight.push_back(total + h * 0.5f);
        if (_itemMinSize < 0 || h < _itemMinSize) _itemMinSize = h;
        total += h;
    }
    _content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, total);

    int32_t count = 0;
    if (items > 0) {
        if (_itemMinSize > 0) {
            // A view 400 high with a smallest row of 60 gives ceiling(6.67) + 2 = 9 row objects.
            // The smallest height is used so that the count suffices wherever the short rows lie.
            // The two extra objects cover the row around the top edge and one cut off at the
            // bottom.
            const double n = std::ceil(static_cast<double>(ViewportHeight()) / _itemMinSize) + 2;
            count = static_cast<int32_t>(std::clamp(n, 0.0, 1e6));  // in range for the cast
        } else {
            // Rows without height would need endless row objects: one per data row instead.
            BaseLib::Logger::LogError("ListView.Reload() => a row height is not above 0, View:" +
                                      BaseLib::Logger::TypeName(typeid(*this)));
            count = items;
        }
        if (_maxShowItems > 0 && _maxShowItems < count) count = _maxShowItems;
    }
    _itemsList.clear();
    templateObject->SetActive(false);

    // Read after this reload's own DestroyItems, so a difference later on can only come from a
    // callback.
    const uint32_t serial = m_loadSerial;
    for (int32_t i = 0; i < count; ++i) {
        std::shared_ptr<ListItemBase> item = MakeItem(*itemTemplate, i);
        if (!item) break;
        // Listed before its fill, so that a reload from inside the callback destroys this row
        // along with the others.
        _itemsList.push_back(item);
        Fill(*item);
        if (serial != m_loadSerial || IsDisposed()) return false;  // the fill reloaded or disposed the list
    }
    // Attached last, so scroll events do not recycle a half-built list. DestroyItems removes it,
    // which also keeps the captured pointer from outliving the list's use.
    _scrollView->OnValueChanged().AddListener(ScrollHandler([this](engine::Vector2 p) { OnScroll(p); }));
    return true;
}

std::shared_ptr<ListItemBase> ListView::MakeItem(ListItemBase& itemTemplate, int32_t index) {
    engine::GameObject* copy = engine::Instantiate(itemTemplate.DisplayObject(), engine::Vector3{0, 0, 0},
                                                   engine::Quaternion::Identity(), nullptr);
    _itemIns = copy;
    engine::Transform* t = copy->transform();
    t->SetParent(_content.Get(), false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    copy->SetActive(true);
    // The anchors come first because the anchored position is measured from them. Zero horizontal
    // offsets then stretch the row to the content's width, while the vertical offsets are read
    // back after placing so that height and position stay. An index beyond the data gives y =
    // 10000, the parked place.
    if (t->IsRect()) {
        auto* rect = static_cast<engine::RectTransform*>(t);
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetAnchoredPosition({0, -RowPosition(index)});
        rect->SetOffsetMin({0, rect->OffsetMin().y});
        rect->SetOffsetMax({0, rect->OffsetMax().y});
    }
    std::shared_ptr<ListItemBase> item = itemTemplate.Clone(copy);
    // No view would own the copy, so it is destroyed here. CreateItems then stops making rows and
    // keeps those it already has.
    if (!item) {
        BaseLib::Logger::LogError("ListView.Reload() => the row template makes no row view (Clone), View:" +
                                  BaseLib::Logger::TypeName(typeid(itemTemplate)));
        engine::Destroy(copy);
        return nullptr;
    }
    item->SetIndex(index);
    return item;
}

void ListView::Fill(ListItemBase& item) {
    if (!_onItemLoaded) return;
    OnItemLoadedHandler handler = _onItemLoaded;  // the callback may reload the list
    // Stays false when the callback throws, which makes the row transparent.
    bool hasData = false;
    try {
        hasData = handler(item);
    } catch (const std::exception& e) {
        BaseLib::Logger::LogError("ListView => the fill of row " + std::to_string(item.Index()) + " failed: " + e.what());
    } catch (...) {
        BaseLib::Logger::LogError("ListView => the fill of row " + std::to_string(item.Index()) + " failed");
    }
    // The callback may have disposed this row by reloading the list.
    if (!item.IsDisposed()) item.SetAlpha(hasData ? 1.0f : 0.0f);
}

void ListView::OnScroll(engine::Vector2 position) {
    const uint32_t serial = m_loadSerial;
    // Goes by index and calls a copy, because a handler may add another handler and make the
    // vector reallocate.
    for (size_t i = 0; i < _onValueChangeHandlers.size(); ++i) {
        ScrollHandler handler = _onValueChangeHandlers[i];
        if (handler) handler(position);
        if (serial != m_loadSerial || IsDisposed()) return;
    }
    Recycle();
}

// Hot path (every scroll frame): works in the scratch lists, allocates nothing once they have grown.
void ListView::Recycle() {
    if (!_content || _itemsList.empty()) return;
    const float p = _content->AnchoredPosition().y;
    const int32_t rows = ItemCount();
    const size_t objects = _itemsList.size();

    // The last row whose centre has passed the top edge, then the rows from the top edge down.
    int32_t first = 0;
    m_wantedItems.clear();
    for (int32_t i = SearchFirst(p); i < rows; ++i) {
        if (_posHeight[static_cast<size_t>(i)] < p) {
            first = i;
            continue;
        }
        m_wantedItems.push_back(i);
        if (m_wantedItems.size() + 1 >= objects) break;
    }
    // At the very top no centre has passed the edge, so first stays 0 and row 0 stands in the list
    // twice.
    m_wantedItems.insert(m_wantedItems.begin(), first);

    _freeItems.clear();
    for (const auto& item : _itemsList) _freeItems.push_back(item.get());
    _recycleItems.clear();
    for (int32_t wanted : m_wantedItems) {
        auto shown = std::find_if(_itemsList.begin(), _itemsList.end(),
                                  [wanted](const std::shared_ptr<ListItemBase>& item) { return item->Index() == wanted; });
        if (shown == _itemsList.end()) {
            // The front entry may repeat the next one: one row object is enough for it.
            if (std::find(_recycleItems.begin(), _recycleItems.end(), wanted) == _recycleItems.end())
                _recycleItems.push_back(wanted);
            continue;
        }
        // A repeated wanted row finds its object already taken off the free list, hence the check
        // before erasing.
        auto free = std::find(_freeItems.begin(), _freeItems.end(), shown->get());
        if (free != _freeItems.end()) _freeItems.erase(free);
    }
    if (_recycleItems.empty()) return;
    const uint32_t serial = m_loadSerial;
    for (size_t k = 0; k < _recycleItems.size(); ++k) {
        MoveItem(_recycleItems[k]);
        // After a reload the scratch lists no longer describe the current rows, so the pass must
        // not go on with them.
        if (serial != m_loadSerial || IsDisposed()) return;
    }
    engine::Canvas::ForceUpdateCanvases();
}

void ListView::MoveItem(int32_t index) {
    // With maxShowItems 1 two rows can be wanted for a single object; the second one is left out.
    if (_freeItems.empty()) return;
    ListItemBase* item = _freeItems.front();
    std::shared_ptr<ListItemBase> keep;  // the row lives through its fill, whatever the fill does
    for (const auto& row : _itemsList)
        if (row.get() == item) keep = row;
    item->SetPosition({item->Position().x, -RowPosition(index)});
    // The index has to be set before Fill, since the callback reads it to choose the data.
    item->SetIndex(index);
    if (engine::GameObject* go = item->DisplayObject()) go->transform()->SetAsLastSibling();
    _freeItems.erase(_freeItems.begin());
    Fill(*item);
}

// Binary search for the last row whose centre is at or above the distance; it relies on _posHeight
// ascending. Centres 50, 150, 250 and 350 with distance 260 give 2. The answer is 0 when no centre
// has been reached and also for an empty list, so callers check the row count themselves.
int32_t ListView::SearchFirst(float distance) const {
    int32_t lo = 0;
    int32_t hi = ItemCount();
    while (hi - lo >= 2) {
        const int32_t mid = (lo + hi) / 2;
        if (distance >= _posHeight[static_cast<size_t>(mid)]) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

float ListView::RowPosition(int32_t i) const {
    if (i < 0 || i >= ItemCount()) return kParkedPosition;
    return _posHeight[static_cast<size_t>(i)];
}

float ListView::ItemHeight(int32_t index) const {
    if (_itemHeightHandler) return _itemHeightHandler(index);
    // The list does not own the template, so without a height handler the template must outlive
    // the load: heights are also read after it, by ScrollToNextItem and ScrollToBottom.
    engine::RectTransform* rect = m_template ? m_template->RootRect() : nullptr;
    return rect ? rect->GetRect().height : 0;
}

float ListView::ViewportHeight() const { return _viewport ? _viewport->GetRect().height : 0; }

float ListView::ContentHeight() const { return _content ? _content->GetRect().height : 0; }

void ListView::ScrollToItem(int32_t idx, float time, float offset, bool ignoreMoveType) {
    if (!_content || !_scrollView) return;
    const float v = ViewportHeight();
    // A row centred at 450 in a view of 300 gives 300. An index without a data row has the parked
    // position, so it leads to the top. The offset is added after these limits and may go beyond
    // them.
    const float target = std::max(0.0f, std::min(RowPosition(idx) - v / 2, ContentHeight() - v / 2));
    const engine::Vector3 end{0, target + offset, 0};
    if (time > 0) {
        engine::TransformTweens::LocalMove(_content.Get(), end, time);
    } else {
        _content->SetLocalPosition(end);
    }
    // Nobody drags a hidden list, and a hidden list must not keep the clamp for its next showing.
    if (ignoreMoveType || !IsShow()) return;
    _scrollView->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    // Lets whichever comes first, the timer or Hide, undo the clamp, and makes the other do
    // nothing.
    m_clampedByScroll = true;
    m_routines.Run(RestoreElastic(Alive()));
}

engine::Task<> ListView::RestoreElastic(std::weak_ptr<void> alive) {
    co_await engine::DelayMs(100);
    if (alive.expired()) co_return;  // hidden meanwhile: Hide has restored it
    RestoreElasticNow();
}

void ListView::RestoreElasticNow() {
    if (!m_clampedByScroll) return;
    m_clampedByScroll = false;
    if (!_scrollView) return;
    _scrollView->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    _scrollView->SetElasticity(_elasticValue);
}

void ListView::Hide(bool hideSubView) {
    // The restoring routine dies with the showing; the list is shown again as it started.
    RestoreElasticNow();
    UIBaseView::Hide(hideSubView);
}

// With rows of 100, a view of 300 and content of 1000, a list at the top takes row 1 (centre 150)
// and moves to 200, its lower edge. At 600 the target would be 700; exactly one view of content
// would remain, and the strict comparison leaves the list where it is.
void ListView::ScrollToNextItem() {
    if (!_content) return;
    const engine::Vector3 local = _content->LocalPosition();
    const int32_t next = SearchFirst(local.y) + 1;
    if (next >= ItemCount()) return;  // no row after the first visible one
    const float y = RowPosition(next);
    const float h = ItemHeight(next);
    if (ContentHeight() > ViewportHeight() + y + h / 2)
        engine::TransformTweens::LocalMove(_content.Get(), {local.x, y + h / 2, local.z}, 0.2f);
}

void ListView::ScrollToBottom() {
    const int32_t n = ItemCount();
    if (n == 0) return;
    const float h = ItemHeight(n - 1);
    // The offset turns centring into bottom alignment: with ten rows of 100 and a view of 300, 800
    // - (150 - 50) = 700, which is 1000 - 300.
    ScrollToItem(n - 1, 0, -(ViewportHeight() / 2 - h / 2), true);
}

void ListView::AddScrollHandler(ScrollHandler handler) { _onValueChangeHandlers.push_back(std::move(handler)); }

void ListView::SetTouchEnabled(bool enabled) {
    if (IsDisposed()) return;
    // A setting, not a step of one showing: it holds even when the list is hidden meanwhile.
    m_routines.Run(WaitAndSetTouch(DisposeToken(), enabled));
}

engine::Task<> ListView::WaitAndSetTouch(std::weak_ptr<void> alive, bool enabled) {
    // Checks once a frame until a Reload has found the scroll view. The token is tested right
    // after each wait, before any member is read again.
    while (!_scrollView) {
        co_await engine::NextFrame();
        if (alive.expired()) co_return;
    }
    _scrollView->SetVertical(enabled && _scrollOrientation == ScrollOrientation::Vertical);
    _scrollView->SetHorizontal(enabled && _scrollOrientation == ScrollOrientation::Horizontal);
}

void ListView::DestroyItems() {
    if (!_isInit) return;
    // Raised first, and even when there are no rows, so every pass under way notices the change.
    ++m_loadSerial;
    if (_scrollView) {
        // The listeners go before the jump to the top; otherwise that move could start a recycling
        // pass over rows about to be destroyed.
        _scrollView->OnValueChanged().RemoveAllListeners();
        _scrollView->SetVerticalNormalizedPosition(1);
    }
    _onValueChangeHandlers.clear();
    if (_itemsList.empty()) return;
    // Moved out of the member first, so the list already counts as empty while its rows are being
    // disposed.
    std::vector<std::shared_ptr<ListItemBase>> rows = std::move(_itemsList);
    _itemsList.clear();
    for (const auto& row : rows) {
        if (engine::GameObject* go = row->DisplayObject()) engine::Destroy(go);
        row->Dispose();
    }
    engine::Fire(KeepUntilNextFrame(std::move(rows)));
}

void ListView::Dispose() {
    if (IsDisposed()) return;
    // Runs while the list is not yet disposed, as it still needs the scroll view; the pending
    // clamp and touch routines are cancelled next.
    DestroyItems();
    m_routines.Cancel();
    UIBaseView::Dispose();
}

}  // namespace Hotfix
