/*
 * Builds the card grid by cloning one hidden template cell, and runs the two draw buttons against
 * CardModel. Showing the page ends in Refresh, which fills both halves; after that, card events go
 * through a debounce to a full grid rebuild, while a draw refreshes only the buttons itself. The
 * cells belong to _cardItems and are dropped through one method before a rebuild, on hide and on
 * dispose. The debounce routines share _cardChangeStack, and emptying it is how a rebuild or a
 * hide tells the waiting ones to stop.
 */
#include "Hotfix/UI/Home/CardView/CardView.h"

#include <algorithm>
#include <string>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Data/Card/Event/CardEvent.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SubViewBinding.h"
#include "Hotfix/UI/Common/ViewConstruct.h"
#include "Hotfix/UI/Home/CardView/AttributeChangeTips.h"
#include "Hotfix/UI/Home/CardView/CardFormatView.h"
#include "Hotfix/UI/Home/CardView/CardItem.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

namespace {
// Set by Refresh. It is cleared only by the page it points to, so an older page that hides or dies
// late cannot erase a newer one.
CardView* s_shown = nullptr;
constexpr float kCellWidth = 240;
constexpr float kCellHeight = 300;
}  // namespace

const ViewBind<CardView> CardView::kBindings[8] = {
    {"SafeArea/btnUnSelect", &CardView::_btnUnSelect},
    {"SafeArea/center/ScrollView/Viewport/Content", &CardView::_content},
    {"SafeArea/bot/btnAdsDraw", &CardView::_btnAdsDraw},
    {"SafeArea/bot/btnAdsDraw/ads/adsNum", &CardView::_adsNum},
    {"SafeArea/bot/btnTicketDraw", &CardView::_btnTicketDraw},
    {"SafeArea/bot/btnTicketDraw/drawTimes", &CardView::_drawTimes},
    {"SafeArea/bot/btnTicketDraw/drawRed", &CardView::_drawRed},
    {"SafeArea/bot/btnTicketDraw/drawCost", &CardView::_drawCost},
};

CardView::CardView() : UIBaseView(kLayout) {}

CardView::~CardView() {
    if (s_shown == this) s_shown = nullptr;
}

// Has to name the same three sub-view paths that ParseComponent binds, or the layout walk and the
// real binding drift apart.
std::vector<BindingRow> CardView::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    AppendSubViewRows(rows, kFormatPath, RowsOf(CardFormatView::kBindings));
    AppendSubViewRows(rows, kCardItemPath, RowsOf(CardItem::kBindings));
    AppendSubViewRows(rows, kTipsPath, RowsOf(AttributeChangeTips::kBindings));
    return rows;
}

engine::Task<std::unique_ptr<CardView>> CardView::Create(engine::RectTransform* parent) {
    return ConstructView<CardView>(kLayout, parent);
}

CardView* CardView::Shown() { return s_shown; }

// Centre of cell i, with y running downwards as negative values. For i = 5 the column is 5 % 4 = 1
// and the row 5 / 4 = 1 (integer division), giving x = 1.5 * 240 + 60 = 420 and y = -1.5 * 300 -
// 10 = -460.
engine::Vector2 CardView::CellPosition(int32_t i) {
    return {static_cast<float>(i % kColumns + 0.5) * kCellWidth + 60, -static_cast<float>(i / kColumns + 0.5) * kCellHeight - 10};
}

// Rows are rounded up, and the 1040 floor is applied before the 290 is added. 9 cards make 3 rows,
// 900, so the result is 1040 + 290 = 1330, the same as for no cards; 17 cards make 5 rows, 1500 +
// 290 = 1790.
float CardView::ContentHeight(int32_t n) {
    const int32_t rows = (n + kColumns - 1) / kColumns;
    return std::max(static_cast<float>(rows) * kCellHeight, 1040.0f) + 290;
}

void CardView::ParseComponent() {
    Bind(*this, kBindings);
    _cardFormatView = BindSubView<CardFormatView>(*this, kFormatPath);
    _cardItem = BindSubView<CardItem>(*this, kCardItemPath);
    _attributeChangeTips = BindSubView<AttributeChangeTips>(*this, kTipsPath);
}

// The bound CardItem serves as a template only: the formation row receives its element here, the
// grid clones it in UpdateCardView, and it stays hidden itself.
void CardView::ParseComponentExt() {
    if (_cardFormatView && _cardItem) _cardFormatView->SetCardItemObject(_cardItem->DisplayObject());
    if (_cardItem) _cardItem->Hide(true);
    if (_attributeChangeTips) _attributeChangeTips->Hide(true);
    ListenButton(_btnAdsDraw.Get(), [this] { AdsDrawClick(); });
    ListenButton(_btnTicketDraw.Get(), [this] { TicketsDrawClick(); });
    ListenButton(_btnUnSelect.Get(), [] { CardModel::Instance().SetWaitingReplace(-1); });
}

std::vector<EventObserver> CardView::EventObservers() {
    CardModel* cards = &CardModel::Instance();
    return {EventObserver(cards, CardEvent::CardChange, EventListener(this, &CardView::CardChange)),
            EventObserver(cards, CardEvent::AttributeChange, EventListener(this, &CardView::OnAttributeChange))};
}

void CardView::Refresh(const engine::Args& arg) {
    (void)arg;
    s_shown = this;
    UpdateCardView();
    UpdateDrawView();
    CardModel::Instance().CheckCardRed();
    CardModel::Instance().ClearUnlocks();
}

void CardView::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    if (s_shown == this) s_shown = nullptr;
    // Waiting DebouncedRebuild routines read the empty stack on their next frame as the order to
    // quit.
    _cardChangeStack = {};
    HideAllCardItems();
    // Existing and IsInitialized are asked first, so that hiding during shutdown only touches a
    // model that is present and set up.
    if (CardModel* cards = CardModel::Existing(); cards && cards->IsInitialized()) cards->SetWaitingReplace(-1);
}

void CardView::Dispose() {
    // Makes a second call do nothing; the cells are let go before the base class disposes of the
    // page.
    if (IsDisposed()) return;
    HideAllCardItems();
    UIBaseView::Dispose();
    if (s_shown == this) s_shown = nullptr;
}

void CardView::HideAllCardItems() {
    for (const auto& item : _cardItems) {
        item->Hide(true);
        item->Dispose();
    }
    _cardItems.clear();
}

void CardView::UpdateCardView() {
    HideAllCardItems();
    if (!_content) return;
    BaseLib::UIExtensions::RemoveAllChildren(_content.Get(), false);
    const std::vector<int32_t> ids = CardModel::Instance().GetAllCards();
    const auto n = static_cast<int32_t>(ids.size());
    // The height is set from the number of cards before the template is checked, so it does not
    // depend on how many cells can be made.
    _content->SetSizeDelta({0, ContentHeight(n)});
    if (!_cardItem || !_cardItem->DisplayObject()) return;
    for (int32_t i = 0; i < n; ++i) {
        engine::GameObject* copy = engine::Instantiate(_cardItem->DisplayObject(), _content.Get());
        if (!copy) continue;
        auto item = std::make_unique<CardItem>();
        // A copy that cannot be bound has no cell to own it, so it is destroyed here and its grid
        // place stays empty; the later cells keep their positions.
        if (!item->SetDisplayObject(copy)) {
            engine::Destroy(copy);
            continue;
        }
        copy->SetName("card" + std::to_string(ids[static_cast<size_t>(i)]));  // one path per cell
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
        const engine::Vector2 at = CellPosition(i);
        copy->transform()->SetLocalPosition({at.x, at.y, 0});
        item->Show(engine::MakeArgs(false, int32_t{-1}, ids[static_cast<size_t>(i)]));
        _cardItems.push_back(std::move(item));
    }
}

void CardView::UpdateDrawView() {
    CardModel& cards = CardModel::Instance();
    const int32_t left = cards.GetAdsRemNum();
    if (_adsNum)
        _adsNum->SetText("Free Left:<color=" + std::string(left > 0 ? "green" : "red") + ">" + std::to_string(left) + "</color>");
    if (_btnAdsDraw) UIExtensions::SetGray(_btnAdsDraw->gameObject(), left <= 0);
    const int32_t times = cards.GetMaxDrawTimes();
    if (_btnTicketDraw) UIExtensions::SetGray(_btnTicketDraw->gameObject(), times <= 0);
    ShowElement(_drawRed, times > 0);
    // With no tickets the greyed button still quotes a single draw, "Get x1" for 20. With enough
    // for 3 draws it reads "Get x3" and 60.
    const int32_t n = std::max(times, 1);
    if (_drawCost) _drawCost->SetText(std::to_string(n * CardModel::DrawTicketCost));
    if (_drawTimes) _drawTimes->SetText("Get x" + std::to_string(n));
}

void CardView::AdsDrawClick() {
    if (CardModel::Instance().GetAdsRemNum() <= 0) {
        TipWindow::AddTips(kNoAdsTip);
        return;
    }
    // The advertisement may end after this page is gone. The draw goes to the model regardless;
    // the alive token only guards the refresh of this page's buttons.
    AdsModel::Instance().ShowRewardAds(
        kAdsDrawTag,
        [this, alive = Alive()] {
            CardModel& cards = CardModel::Instance();
            // Tested again: two requests started together must not both pass the day's limit.
            if (cards.GetAdsRemNum() <= 0) {
                TipWindow::AddTips(kNoAdsTip);
                return;
            }
            cards.DrawCardByAds();
            if (!alive.expired()) UpdateDrawView();
            SoundManager::Instance().PlaySound(kDrawSound, false, false);
        },
        {});
}

void CardView::TicketsDrawClick() {
    CardModel& cards = CardModel::Instance();
    const int32_t times = cards.GetMaxDrawTimes();
    if (times <= 0) {
        TipWindow::AddTips(kNoTicketsTip);
        return;
    }
    cards.DrawCardByTickets(times);
    UpdateDrawView();
    SoundManager::Instance().PlaySound(kDrawSound, false, false);
}

// Each event starts its own routine, and all of them wait on the same stack of deadlines.
void CardView::CardChange(const BaseEvent&) { engine::Fire(DebouncedRebuild()); }

// The top of the stack is the latest deadline. Events at 1000 and 1030 push 1050 and 1080; both
// routines then watch 1080, popping it and pushing it back each frame. The first to wake once the
// clock is past 1080 empties the stack and rebuilds, and the other finds it empty and ends.
engine::Task<> CardView::DebouncedRebuild() {
    // Kept as a local, because after a wait the page, and its members with it, may no longer
    // exist.
    const std::weak_ptr<void> alive = Alive();
    _cardChangeStack.push(BaseLib::TimeUtil::Now() + kRebuildDelayMs);
    for (;;) {
        co_await engine::NextFrame();
        // A hidden tab rebuilds nothing: its cells are gone and the next show builds afresh.
        if (alive.expired() || _cardChangeStack.empty()) co_return;
        const int64_t deadline = _cardChangeStack.top();
        _cardChangeStack.pop();
        if (deadline < BaseLib::TimeUtil::Now()) {
            _cardChangeStack = {};
            UpdateCardView();
            co_return;
        }
        _cardChangeStack.push(deadline);
    }
}

void CardView::OnAttributeChange(const BaseEvent& e) {
    const Game::AttributeMap* changes = e.Payload<Game::AttributeMap>();
    if (changes && _attributeChangeTips) _attributeChangeTips->Show(engine::MakeArgs(*changes));
}

}  // namespace Hotfix
