/*
 * Builds the daily cells as copies of one template and keeps a one-second countdown beside them.
 * Each rebuild goes through UpdateView, which first empties _items and stamps _builtDay; Tick
 * compares that stamp with the server day to notice a new one. Changes in the goods come back as
 * the shop model's event rather than as a result, so Refresh and Tick only ask the model and
 * DailyShopChange does the redrawing.
 */
#include "Hotfix/UI/Home/Shop/DailyShopView.h"

#include <string>

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Shop/Event/ShopEvent.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/SubViewBinding.h"
#include "Hotfix/UI/Home/Shop/DailyShopItem.h"
#include "Hotfix/Utils/DateHelper.h"

namespace Hotfix {

// Only the view's own children are listed; the template cell is bound as a sub view in
// ParseComponent.
const ViewBind<DailyShopView> DailyShopView::kBindings[3] = {
    {"refresh/refreshTime", &DailyShopView::_refreshTime},
    {"btnRefresh", &DailyShopView::_btnRefresh},
    {"content", &DailyShopView::_content},
};

DailyShopView::DailyShopView() : UIBaseView(kLayout) {}

// The timer's callback captures this, so it must not outlive the view.
DailyShopView::~DailyShopView() { RemoveRefreshTimer(); }

std::vector<BindingRow> DailyShopView::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    // The template's children are listed under its path. Its own root needs the two extra rows
    // below, one for an image and one for a button.
    AppendSubViewRows(rows, kItemPath, RowsOf(DailyShopItem::kBindings));
    rows.push_back({kItemPath, BindKind::Image});
    rows.push_back({kItemPath, BindKind::Button});
    return rows;
}

// The label and the time are joined without a space: a full day left reads "Resets in:24:00:00".
std::string DailyShopView::CountdownText(int64_t serverTimeMs) {
    return kResetsIn + BaseLib::TimeUtil::FormatTimeSec(DateHelper::SecondsToNextServerDay(serverTimeMs));
}

void DailyShopView::ParseComponent() {
    Bind(*this, kBindings);
    _dailyShopItem = BindSubView<DailyShopItem>(*this, kItemPath);
}

void DailyShopView::ParseComponentExt() {
    // The template serves only as the source of the copies, so it stays hidden.
    if (_dailyShopItem) _dailyShopItem->Hide(true);
    ListenButton(_btnRefresh.Get(), [this] { OnRefreshClick(); });
}

std::vector<EventObserver> DailyShopView::EventObservers() {
    return {EventObserver(&ShopModel::Instance(), ShopEvent::DailyShopChange, EventListener(this, &DailyShopView::DailyShopChange))};
}

void DailyShopView::Refresh(const engine::Args& arg) {
    (void)arg;
    // Runs before the timer starts: the first Tick would otherwise compare the server day with an
    // unset _builtDay and ask for a roll by itself.
    UpdateView();
    AddRefreshTimer();
    ShopModel::Instance().RefreshData();
    ShopModel::Instance().CheckShopRed();
}

void DailyShopView::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    HideAllItems();
    RemoveRefreshTimer();
}

void DailyShopView::Dispose() {
    if (IsDisposed()) return;
    UIBaseView::Dispose();  // hides: the cells and the timer go
    // Finds nothing to do when the hide has already emptied _items.
    HideAllItems();
}

void DailyShopView::DailyShopChange(const BaseEvent&) { UpdateView(); }

void DailyShopView::HideAllItems() {
    for (const auto& item : _items) {
        item->Hide(true);
        item->Dispose();
    }
    _items.clear();
}

void DailyShopView::UpdateView() {
    HideAllItems();
    // Stamped ahead of the early returns, so a view without its content or template does not look
    // outdated to each Tick.
    _builtDay = DateHelper::ServerDay();
    if (!_content) return;
    BaseLib::UIExtensions::RemoveAllChildren(_content.Get(), false);
    if (!_dailyShopItem || !_dailyShopItem->DisplayObject()) return;
    for (int32_t i = 0; i < kCells; ++i) {
        engine::GameObject* copy = engine::Instantiate(_dailyShopItem->DisplayObject(), _content.Get());
        // A copy that cannot be made or bound is skipped, so _items may hold fewer than kCells
        // entries and an index in it need not equal the cell's number.
        if (!copy) continue;
        auto item = std::make_unique<DailyShopItem>();
        if (!item->SetDisplayObject(copy)) {
            // No item has taken this copy over, so it is removed here.
            engine::Destroy(copy);
            continue;
        }
        copy->SetName("item" + std::to_string(i));  // one path per cell
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
        // The index tells the cell what to show: 0 is the gem gift, 1 to 5 are the day's goods.
        item->Show(engine::MakeArgs(i));
        _items.push_back(std::move(item));
    }
}

void DailyShopView::OnRefreshClick() {
    SoundManager::Instance().PlaySound(kRefreshSound, false, false);
    // A watched advertisement re-rolls even when the page has gone meanwhile; the model's event
    // rebuilds the cells of a page that is still shown.
    AdsModel::Instance().ShowRewardAds(ItemModel::GetDescription(ItemModel::ItemPlacement::DailyShopRefresh),
                                       [] { ShopModel::Instance().RefreshDailyItems(); }, {});
}

void DailyShopView::AddRefreshTimer() {
    // Keeps at most one timer per view when Refresh runs again without a Hide between.
    RemoveRefreshTimer();
    _timerKey = BaseLib::TimerHeap::AddTimer(0, 1000, [this] { Tick(); });
    Tick();  // the text is right from the first frame
}

void DailyShopView::RemoveRefreshTimer() {
    // Key 0 means no timer, which makes repeated calls from Hide, AddRefreshTimer and the
    // destructor harmless.
    if (_timerKey != 0) BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = 0;
}

void DailyShopView::Tick() {
    // The day has turned while the page is up: the day's roll runs once (its event rebuilds the
    // cells with the new goods), and the text below counts down the new day.
    if (DateHelper::ServerDay() != _builtDay) {
        // Set before the request, so the next tick does not repeat it even if the model raises no
        // event.
        _builtDay = DateHelper::ServerDay();
        ShopModel::Instance().RefreshData();
    }
    if (_refreshTime) _refreshTime->SetText(CountdownText(HttpManager::Instance().GetServerTime()));
}

}  // namespace Hotfix
