// The card tab of the home window: the formation row (CardFormatView), a scrolling grid with one
// cell for every card of the table, owned or not (CardItem), the attribute-change pop-up
// (AttributeChangeTips), and the two draws: one card for a rewarded advertisement ("ads_draw_card",
// limited per server day) and up to ten cards for 20 tickets each. The home window makes the page
// (Create, or SetDisplayObject on its "Card/CardView" element) and shows it with no arguments.
//
// What callers rely on:
// - Every show rebuilds the grid (four columns of 240, rows of 300), fills the draw buttons, asks
//   the model for its red dot and then clears the new-card marks (a new card is marked during the
//   visit it is first seen in).
// - The draws are guarded here, since the model does not check them: no advertisement draw left is
//   the tip "No attempts left" and no advertisement; fewer than 20 tickets is "Not enough items".
//   Both are tested again when they are carried out (the advertisement's end, the tap), and a
//   failed test changes nothing. The ticket button states how many cards the tap draws and what it
//   costs; the tap draws that many and the model spends 20 per card drawn.
// - Bursts of "CardEvent.CardChange" rebuild the grid once, on the first frame at least 50 ms
//   (TimeUtil::Now) after the last one; a rebuild still pending when the tab hides never runs.
// - Hide hides and drops every cell, and ends the replace-wait mode.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <stack>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class AttributeChangeTips;
class CardFormatView;
class CardItem;

class CardView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Card/CardView";
    static constexpr const char* kFormatPath = "SafeArea/top/CardFormatView";
    static constexpr const char* kCardItemPath = "SafeArea/center/CardItem";
    static constexpr const char* kTipsPath = "SafeArea/center/AttributeChangeTips";
    static constexpr const char* kAdsDrawTag = "ads_draw_card";
    static constexpr const char* kDrawSound = "ui/collect_draw";
    static constexpr const char* kNoAdsTip = "No attempts left";
    static constexpr const char* kNoTicketsTip = "Not enough items";
    static constexpr int64_t kRebuildDelayMs = 50;
    static constexpr int32_t kColumns = 4;

    CardView();
    ~CardView() override;

    static const ViewBind<CardView> kBindings[8];
    // Every row the layout must carry (the page's and its sub-views'), for the layout walk.
    static std::vector<BindingRow> LayoutRows();
    // The page made from its layout under `parent`, not yet shown; nullptr when the layout cannot be
    // made or the parent went away meanwhile.
    static engine::Task<std::unique_ptr<CardView>> Create(engine::RectTransform* parent);
    // The card page that is shown, or nullptr.
    static CardView* Shown();

    // Grid geometry: the local position of cell `i` and the content's height for `n` cards.
    static engine::Vector2 CellPosition(int32_t i);
    static float ContentHeight(int32_t n);

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;

    void UpdateCardView();
    void UpdateDrawView();
    void HideAllCardItems();
    void AdsDrawClick();
    void TicketsDrawClick();

    const std::vector<std::unique_ptr<CardItem>>& Cells() const { return _cardItems; }
    CardFormatView* Formation() const { return _cardFormatView; }
    AttributeChangeTips* Tips() const { return _attributeChangeTips; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void CardChange(const BaseEvent&);
    void OnAttributeChange(const BaseEvent& e);
    engine::Task<> DebouncedRebuild();

    engine::Ref<engine::Button> _btnUnSelect;
    CardFormatView* _cardFormatView = nullptr;
    engine::Ref<engine::RectTransform> _content;
    CardItem* _cardItem = nullptr;
    AttributeChangeTips* _attributeChangeTips = nullptr;
    engine::Ref<engine::Button> _btnAdsDraw;
    engine::Ref<engine::TextGraphic> _adsNum;
    engine::Ref<engine::Button> _btnTicketDraw;
    engine::Ref<engine::TextGraphic> _drawTimes;
    engine::Ref<engine::GameObject> _drawRed;
    engine::Ref<engine::TextGraphic> _drawCost;
    std::vector<std::unique_ptr<CardItem>> _cardItems;
    std::stack<int64_t> _cardChangeStack;
};

}  // namespace Hotfix
