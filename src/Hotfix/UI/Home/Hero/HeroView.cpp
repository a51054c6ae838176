/*
 * Fills a scrolling grid with one card per listed hero and keeps the summon panel under it in step
 * with gold and the draws left. Refresh starts UpdateView, which copies the hidden template card
 * for each id, waits for the layout to place the copies, freezes the grid and then calls
 * UpdateDrawView. Gold changes and successful draws lead back to UpdateDrawView, which rewrites
 * the panel from the models. The routines that wait take a life token first and test it
 * afterwards, since the page may be hidden or gone by then.
 */
#include "Hotfix/UI/Home/Hero/HeroView.h"

#include <cmath>
#include <string>

#include "BaseLib/UI/DragDetector.h"
#include "BaseLib/UI/UIExtensions.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Event/ItemEvent.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Core/GameObject.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/GridLayoutGroup.h"

namespace Hotfix {

const ViewBind<HeroView> HeroView::kBindings[11] = {
    {"SafeArea/bot/ScrollView", &HeroView::_scrollView},
    {"SafeArea/bot/ScrollView/Viewport/Content", &HeroView::_content},
    {"SafeArea/bot/summon", &HeroView::_summon},
    {"SafeArea/bot/summon/btnDrawAds", &HeroView::_btnDrawAds},
    {"SafeArea/bot/summon/btnDrawAds/totalClipNum", &HeroView::_totalClipNum},
    {"SafeArea/bot/summon/btnDrawAds/adsNum", &HeroView::_adsNum},
    {"SafeArea/bot/summon/btnDrawOne", &HeroView::_btnDrawOne},
    {"SafeArea/bot/summon/btnDrawOne/oneCost", &HeroView::_oneCost},
    {"SafeArea/bot/summon/btnDrawTen", &HeroView::_btnDrawTen},
    {"SafeArea/bot/summon/btnDrawTen/tenCost", &HeroView::_tenCost},
    {"SafeArea/bot/summon/btnDrawTen/spTenRed", &HeroView::_spTenRed},
};

namespace {
constexpr int32_t kNeverListed = 3;
// Claimed in DoRegisterEvents and given up in Hide and the destructor, there only by the page that
// holds it, so a page going away late cannot wipe out the claim of a newer one.
HeroView* s_shown = nullptr;
}  // namespace

// The card's rows are relative to the card, so the template path goes in front of each. An empty
// path means the card's own root and becomes the bare template path, without a trailing slash.
std::vector<BindingRow> HeroView::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    for (const BindingRow& card : RowsOf(HeroItem::kBindings))
        rows.push_back({card.path.empty() ? kTemplatePath : std::string(kTemplatePath) + "/" + card.path, card.kind});
    return rows;
}

HeroView::HeroView() : UIBaseView(kLayout) {}

HeroView::~HeroView() {
    HideAllHeroItems();
    if (s_shown == this) s_shown = nullptr;
}

HeroView* HeroView::Shown() { return s_shown && s_shown->IsShow() ? s_shown : nullptr; }

void HeroView::ParseComponent() {
    Bind(*this, kBindings);
    _heroItem = AttachSubView<HeroItem>(*this, kTemplatePath);
}

void HeroView::ParseComponentExt() {
    if (_scrollView) _dragDetector = engine::Ref<BaseLib::DragDetector>(_scrollView->gameObject()->GetComponent<BaseLib::DragDetector>());
    if (_content) _gridLayout = engine::Ref<engine::GridLayoutGroup>(_content->gameObject()->GetComponent<engine::GridLayoutGroup>());
    // The template is only the source UpdateView copies from; left visible, it would show as a
    // card that belongs to no hero.
    if (_heroItem) _heroItem->Hide(true);
    if (BaseLib::DragDetector* detector = _dragDetector.Get()) {
        detector->OnDragBegin = [this] { engine::Fire(CheckDragBegin()); };
        detector->OnDragEnd = [this] { engine::Fire(CheckDragEnd()); };
    }
    ListenButton(_btnDrawAds.Get(), [this] { OnAdsDrawClick(); });
    ListenButton(_btnDrawOne.Get(), [this] { OnDrawOneClick(); });
    ListenButton(_btnDrawTen.Get(), [this] { OnDrawTenClick(); });
}

std::vector<EventObserver> HeroView::EventObservers() {
    return {{&ItemModel::Instance(), ItemEvent::ItemChange, {this, &HeroView::OnItemChangeEvent}}};
}

// Runs with each registration of the observers, which makes it the place to claim s_shown and
// count the showing.
void HeroView::DoRegisterEvents() {
    s_shown = this;
    ++m_shows;
    UIBaseView::DoRegisterEvents();
}

void HeroView::Refresh(const engine::Args&) { engine::Fire(UpdateView()); }

void HeroView::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    // The cards follow the hero events only while the tab shows; the next show rebuilds them.
    for (std::unique_ptr<HeroItem>& item : _heroItems)
        if (item) item->Hide(true);
    // The summon panel comes back whole on the next show, whatever drag was under way.
    _isDragging = false;
    if (_summon) {
        // A fade still running would go on changing the panel after the instant fade-in below, so
        // it is ended first.
        engine::Tweens::Kill(_summon->transform());
        BaseLib::UIExtensions::DoFadeIn(_summon->transform(), 0);
    }
    if (_content) engine::Tweens::Kill(_content.Get());
    if (s_shown == this) s_shown = nullptr;
}

// The division is done in double so that a part-filled row counts as a whole one: 9 cards give
// ceil(2.25) = 3 rows and 3 * 380 + 400 = 1540 units, while 0 cards leave the base of 400.
float HeroView::ContentHeight(int32_t cards) {
    const auto rows = static_cast<float>(std::ceil(static_cast<double>(cards) / kCardsPerRow));
    return rows * kRowPitch + kContentBase;
}

std::vector<int32_t> HeroView::ListedHeroes() {
    std::vector<int32_t> ids;
    for (const HeroDef& row : HeroConfig::GetDefDic())
        if (row.UnLockType != kNeverListed) ids.push_back(row.ID);
    return ids;
}

// Despite its name this empties the list: each card is disposed while its owner still holds it,
// then the owners are dropped. UpdateView needs the empty list before it adds the new cards.
void HeroView::HideAllHeroItems() {
    for (std::unique_ptr<HeroItem>& item : _heroItems)
        if (item) item->Dispose();
    _heroItems.clear();
}

engine::Task<> HeroView::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    // Marks this run as the latest. If a first run (1) is still waiting when a second show starts
    // run 2, the first wakes, finds 1 != 2 and leaves the grid to the second.
    const uint32_t pass = ++m_pass;
    engine::RectTransform* content = _content.Get();
    if (!content || !_heroItem || !_heroItem->DisplayObject()) co_return;
    // The previous rebuild switched the layout group off; without switching it on again the new
    // cards would not be placed.
    if (_gridLayout) _gridLayout->SetEnabled(true);
    content->gameObject()->SetActive(true);
    // Counting down keeps the indices still to be visited valid, whether a destroyed child leaves
    // its parent at once or later.
    for (int i = content->ChildCount(); i-- > 0;) engine::Destroy(content->GetChild(i)->gameObject());
    HideAllHeroItems();
    const std::vector<int32_t> ids = ListedHeroes();
    for (int32_t id : ids) {
        std::unique_ptr<HeroItem> item = CopyOfTemplate<HeroItem>(*_heroItem, content);
        // A card that cannot be copied is skipped, so the height below follows the cards really
        // made and not the number of ids.
        if (!item) continue;
        item->DisplayObject()->SetName("HeroItem_" + std::to_string(id));  // one name per card, as a path names it
        item->Show(engine::MakeArgs(id));
        _heroItems.push_back(std::move(item));
    }
    const auto count = static_cast<int32_t>(_heroItems.size());
    // The half-built grid stays invisible until the layout has placed the cards.
    BaseLib::UIExtensions::DoFadeOut(content, 0);
    co_await engine::DelayMs(kLayoutWaitMs);
    // A later rebuild owns the grid now; it finishes it after its own wait.
    if (alive.expired() || pass != m_pass || !_content) co_return;
    content->SetSizeDelta({kContentWidth, ContentHeight(count)});
    // A grid layout places children by sibling order, so it has to be off before the loop below
    // reorders them; left on, it would lay the cards out from last to first.
    if (_gridLayout) _gridLayout->SetEnabled(false);
    // The positions stay; the drawing order is reversed, so a card draws over the cards after it.
    for (int32_t i = count - 1; i >= 0; --i)
        if (engine::RectTransform* rect = _heroItems[static_cast<size_t>(i)]->RootRect()) rect->SetAsLastSibling();
    BaseLib::UIExtensions::DoFadeIn(content, 0);
    UpdateDrawView();
}

// The space sits inside the tag: CostText(false, 100) gives "<color=red> 100</color>".
std::string HeroView::CostText(bool affordable, int32_t cost) {
    return std::string("<color=") + (affordable ? "white" : "red") + "> " + std::to_string(cost) + "</color>";
}

// Green while at least one draw is left; at 0 the text is "Free Left:<color=red> 0</color>".
std::string HeroView::FreeLeftText(int32_t left) {
    return std::string("Free Left:<color=") + (left > 0 ? "green" : "red") + "> " + std::to_string(left) + "</color>";
}

// Reads everything afresh from the models, so it can be called at any time and in any order. With
// 500 gold and costs of 100 and 900, the single draw is lit with a white cost, while the ten-draw
// is grey with a red cost and no red dot.
void HeroView::UpdateDrawView() {
    HeroModel& heroes = HeroModel::Instance();
    if (_summon) _summon->SetActive(MapModel::Instance().GetTopLevel() > kSummonAboveTopLevel);
    const int32_t left = heroes.GetAdsRemTimes();
    if (_adsNum) _adsNum->SetText(FreeLeftText(left));
    if (_btnDrawAds) UIExtensions::SetGray(_btnDrawAds->gameObject(), left <= 0);
    const int32_t gold = ItemModel::Instance().GetItemNum(ItemID::Gold);
    const bool one = gold >= HeroModel::DrawOneCost;
    const bool ten = gold >= HeroModel::DrawTenCost;
    if (_btnDrawOne) UIExtensions::SetGray(_btnDrawOne->gameObject(), !one);
    if (_oneCost) _oneCost->SetText(CostText(one, HeroModel::DrawOneCost));
    if (_btnDrawTen) UIExtensions::SetGray(_btnDrawTen->gameObject(), !ten);
    if (_spTenRed) _spTenRed->SetActive(ten);
    if (_tenCost) _tenCost->SetText(CostText(ten, HeroModel::DrawTenCost));
    if (_totalClipNum) _totalClipNum->SetText("Get x" + std::to_string(heroes.GetAdClipNum()));
}

// Gold is the only item the panel's texts and buttons depend on; other items, and an event without
// an item payload, are ignored.
void HeroView::OnItemChange(const BaseEvent& evt) {
    const ItemData* item = evt.Payload<ItemData>();
    if (item && item->CId == ItemID::Gold) UpdateDrawView();
}

void HeroView::OnDrawOneClick() {
    if (!ItemModel::Instance().CheckItemEnough(ItemID::Gold, HeroModel::DrawOneCost)) {
        TipWindow::AddTips("Not enough Coins");
        return;
    }
    // A draw the model refuses ends here, so neither the panel nor the analytics record it.
    if (!HeroModel::Instance().DrawHeroOne()) return;
    UpdateDrawView();
    Report::Build("hero_chest").AddProperties("way", std::string("chest_one")).Track();
}

// Takes the same path as the single draw, with the ten-draw's cost and its own report value.
void HeroView::OnDrawTenClick() {
    if (!ItemModel::Instance().CheckItemEnough(ItemID::Gold, HeroModel::DrawTenCost)) {
        TipWindow::AddTips("Not enough Coins");
        return;
    }
    if (!HeroModel::Instance().DrawHeroTen()) return;
    UpdateDrawView();
    Report::Build("hero_chest").AddProperties("way", std::string("chest_ten")).Track();
}

void HeroView::OnAdsDrawClick() {
    // With no draws left the tap ends here, before an advertisement is asked for.
    if (HeroModel::Instance().GetAdsRemTimes() <= 0) return;
    const std::weak_ptr<void> alive = Alive();
    AdsModel::Instance().ShowRewardAds(ItemModel::GetDescription(ItemModel::ItemPlacement::DrawHeroByAd),
                                       [this, alive] {
                                           // The watched advertisement is the player's: the draw is
                                           // made even when the tab was left meanwhile.
                                           HeroModel::Instance().DrawHeroByAds();
                                           // The draw and the report go through shared models and
                                           // need no page; only this call touches the page, so it
                                           // alone depends on the token.
                                           if (!alive.expired()) UpdateDrawView();
                                           Report::Build("hero_chest").AddProperties("way", std::string("chest_ad")).Track();
                                       },
                                       {});
}

// Fades the panel only if the drag still runs after 200 ms. A flick of 150 ms is over by then, so
// the panel does not flicker.
engine::Task<> HeroView::CheckDragBegin() {
    const std::weak_ptr<void> alive = Alive();
    co_await engine::DelayMs(kDragCheckMs);
    if (alive.expired() || !_dragDetector || !_dragDetector->IsDragging()) co_return;
    _isDragging = true;
    if (_summon) BaseLib::UIExtensions::DoFadeOut(_summon->transform(), kSummonFade);
}

// Acts only on a drag that CheckDragBegin accepted. If the player grabs the grid again within the
// 200 ms wait, IsDragging() is true and the panel stays faded until a later end.
engine::Task<> HeroView::CheckDragEnd() {
    const std::weak_ptr<void> alive = Alive();
    co_await engine::DelayMs(kDragCheckMs);
    if (alive.expired() || !_isDragging || !_dragDetector || _dragDetector->IsDragging()) co_return;
    _isDragging = false;
    if (_summon) BaseLib::UIExtensions::DoFadeIn(_summon->transform(), kSummonFade);
}

}  // namespace Hotfix
