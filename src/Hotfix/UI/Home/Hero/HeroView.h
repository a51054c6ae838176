// The hero tab of the home window: every hero of the hero table but those never listed (unlock
// type 3) as a grid of cards (HeroItem), four a row at a pitch of 380 units, in table order, and
// below it the summon panel (from top level 3 on) that draws hero shards for 100 or 900 gold or
// for a rewarded advertisement, a limited number of times per server day. The draws, their costs
// and limits are the hero model's; the drawn shards are shown by the hero-rewards pop-up that the
// model opens. While the grid is dragged the summon panel fades out of the way.
//
// What callers rely on:
// - A page: the home window (or a test) gives it its layout ("Hero/HeroView") and shows it with
//   any arguments; every show rebuilds the grid. It can be made and shown on its own.
// - The gold draws are guarded here: short of gold the tip "Not enough Coins" shows and nothing is
//   spent or reported. A grey button still takes taps; its handler decides.
// - Of two rebuilds started close together the later one finishes the grid; the earlier one stops
//   after its wait, so the cards are never fixed in place before the grid has placed them.
// - Shown(): the page that is shown now, or nullptr (the scripted player looks at it).
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Hero/HeroItem.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace BaseLib {
class DragDetector;
}
namespace engine {
class GridLayoutGroup;
}

namespace Hotfix {

class HeroView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Hero/HeroView";
    static constexpr int32_t kCardsPerRow = 4;
    static constexpr float kRowPitch = 380.0f;
    static constexpr float kContentWidth = 1080.0f;
    static constexpr float kContentBase = 400.0f;
    static constexpr int32_t kSummonAboveTopLevel = 2;
    static constexpr int kLayoutWaitMs = 100;
    static constexpr int kDragCheckMs = 200;
    static constexpr float kSummonFade = 0.2f;
    static constexpr const char* kTemplatePath = "SafeArea/bot/ScrollView/Viewport/HeroItem";

    HeroView();
    ~HeroView() override;

    static const ViewBind<HeroView> kBindings[11];
    static std::vector<BindingRow> LayoutRows();

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void DoRegisterEvents() override;

    engine::Task<> UpdateView();
    void UpdateDrawView();
    void OnItemChange(const BaseEvent& evt);
    void OnAdsDrawClick();
    void OnDrawOneClick();
    void OnDrawTenClick();
    engine::Task<> CheckDragBegin();
    engine::Task<> CheckDragEnd();
    void HideAllHeroItems();

    // The height of the grid's content for `cards` cards.
    static float ContentHeight(int32_t cards);
    // The ids the grid lists, in table order.
    static std::vector<int32_t> ListedHeroes();
    // The cost texts of the summon panel: the amount in white when affordable, else in red.
    static std::string CostText(bool affordable, int32_t cost);
    static std::string FreeLeftText(int32_t left);

    const std::vector<std::unique_ptr<HeroItem>>& Items() const { return _heroItems; }
    bool IsDragging() const { return _isDragging; }
    static HeroView* Shown();
    // Grows by one at every show (the scripted player plays a showing once).
    uint32_t ShowCount() const { return m_shows; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnItemChangeEvent(const BaseEvent& evt) { OnItemChange(evt); }

    engine::Ref<engine::RectTransform> _scrollView;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::GameObject> _summon;
    engine::Ref<engine::Button> _btnDrawAds;
    engine::Ref<engine::TextGraphic> _totalClipNum;
    engine::Ref<engine::TextGraphic> _adsNum;
    engine::Ref<engine::Button> _btnDrawOne;
    engine::Ref<engine::TextGraphic> _oneCost;
    engine::Ref<engine::Button> _btnDrawTen;
    engine::Ref<engine::TextGraphic> _tenCost;
    engine::Ref<engine::GameObject> _spTenRed;
    HeroItem* _heroItem = nullptr;  // the template card, a hidden sub-view
    engine::Ref<engine::GridLayoutGroup> _gridLayout;
    std::vector<std::unique_ptr<HeroItem>> _heroItems;
    engine::Ref<BaseLib::DragDetector> _dragDetector;
    bool _isDragging = false;
    uint32_t m_pass = 0;  // the latest rebuild
    uint32_t m_shows = 0;
};

}  // namespace Hotfix
