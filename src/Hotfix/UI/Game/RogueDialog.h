// The battle's card choice (layout "Game/RogueDialog"), launched by the rogue model with one to
// three offers and whether the first is the chapter's recommended card: a row of cards
// (RogueItem) of which the player takes one, the strip of skills taken so far (RogueIcon), from the
// second battle level on one redraw for a rewarded advertisement (the last card of a redraw is of
// quality 4), and after a choice, sometimes, a lucky extra card for another advertisement.
//
// What callers rely on:
// - The dialog holds the run paused (GameModel::Hold) from its show to its close; covered by a
//   newer stacked dialog it keeps holding. Its close releases the hold - a run that a guide paused
//   meanwhile stays paused.
// - One choice per dialog: a tap on a second card while the dialog closes takes nothing.
// - Shown again after being covered it shows what it showed: the offers as they stand (a redraw
//   kept, no new shuffle), the redraw button only while the redraw is unused, the lucky panel when
//   it was up.
// - A stage watch closes the dialog within 100 ms once the battle stage is left.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

struct RougeSkillDef;
class RogueIcon;
class RogueItem;

class RogueDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Game/RogueDialog";
    static constexpr float kLuckyChance = 0.25f;
    static constexpr int32_t kLuckyTopLevel = 3;  // lucky offers from this top level on
    static constexpr int32_t kAdsUnitGuideTopLevel = 4;
    static constexpr int32_t kWatchMs = 100;

    RogueDialog();
    ~RogueDialog() override;

    static const ViewBind<RogueDialog> kBindings[10];
    // Every row the layout must carry (the template card's and icon's included), for the layout walk.
    static std::vector<BindingRow> LayoutRows();

    bool HasDialogMask() override { return false; }
    // Arguments: std::vector<const RougeSkillDef*> offers, bool recommend.
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

    void OnRefreshClick();
    void ClaimLucyRogue();
    // Ids of the offers in display order, without `include`.
    std::vector<int32_t> GetRogueIdList(int32_t include) const;
    void ReportAction(int32_t id);

    // The lucky candidates after choosing `chosen`, in table order; the quality-4 pool of a redraw.
    static std::vector<const RougeSkillDef*> LuckyCandidates(const RougeSkillDef& chosen);
    static std::vector<const RougeSkillDef*> QualityFourPool();

    // What the dialog shows (tests).
    const std::vector<const RougeSkillDef*>& Offers() const { return _rogueDataList; }
    int32_t RecommendId() const { return _recommendId; }
    const RougeSkillDef* LuckyCard() const { return _luckyRogueData; }
    bool RedrawUsed() const { return m_redrawn; }
    uint32_t TimerKey() const { return _timerKey; }
    // The cards on show, in display order.
    const std::vector<std::unique_ptr<RogueItem>>& Cards() const { return m_cards; }
    bool LuckyShown() const;

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void UpdateView();
    void AddCard(const RougeSkillDef& card, bool lucky, bool recommend);
    void ClearCards();
    void RefreshRogueIcon();
    void UpdateLucky(const RougeSkillDef& chosen);
    bool OnItemChoose(const RougeSkillDef& chosen);
    void AddTimer();
    void RemoveTimer();

    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::GameObject> _rogueItemNode;
    engine::Ref<engine::Button> _btnRefresh;
    engine::Ref<engine::GameObject> _select;
    engine::Ref<engine::RectTransform> _icons;
    engine::Ref<engine::GameObject> _rogueIconNode;
    engine::Ref<engine::GameObject> _lucky;
    engine::Ref<engine::Button> _btnGetLucky;
    engine::Ref<engine::Button> _btnSkip;
    engine::Ref<engine::RectTransform> _rogues;
    RogueItem* _rogueItem = nullptr;  // the template card, a hidden sub-view
    RogueIcon* _rogueIcon = nullptr;  // the template icon, a hidden sub-view
    std::vector<const RougeSkillDef*> _rogueDataList;
    int32_t _recommendId = 0;
    const RougeSkillDef* _luckyRogueData = nullptr;
    const RougeSkillDef* m_chosen = nullptr;  // the plain choice made, when the lucky panel is up
    uint32_t _timerKey = 0;
    bool m_opened = false;   // the offers were taken from the launch arguments
    bool m_redrawn = false;  // the redraw was used
    bool m_done = false;     // a choice closed the dialog, or the lucky panel took over
    std::vector<std::unique_ptr<RogueItem>> m_cards;
    std::vector<std::unique_ptr<RogueIcon>> m_iconViews;
};

}  // namespace Hotfix
