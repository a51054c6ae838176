// The booster panel of the battle window: four boosters of the player's bag, used in the fight -
// rapid fire (item 11), extra units (12), recover (13) and freeze (14). Bound to the battle window's
// child "SafeArea/bot/BoosterView" and shown with the window.
//
// Chapter gates (Global ItemUnlockChapter, four entries, by the top level): a booster is usable from
// its own entry, and its button comes into view from the entry of the booster before it (rapid fire
// and extra units from entry 0), wearing its lock - with the title of the chapter that unlocks it -
// until then. Below top level 6 the whole row stays hidden while a guide runs (started and not yet
// ended), until the booster guide raises "GuideEvent.ShowBoosterView". A fourth entry missing
// from the table leaves the freeze booster locked.
//
// A press: locked - nothing; rapid fire or freeze still running - the tip kStillRunningTip and
// nothing is spent (the run would not start or extend it again); none in the bag - the purchase
// dialog (BuyItemDialog), which pauses the run while open; otherwise one is spent, its effect
// starts, "skill_use" is reported and its sound plays. The purchase dialog uses what it bought
// through UseBooster of this view while the view is shown.
//
// What callers rely on: counts follow "ItemEvent.ItemChange" while shown; the cool-down fills tick
// every 20 ms from show to hide; nothing is observed or ticking once hidden. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class GameModel;

class BoosterView : public UIBaseView {
public:
    static constexpr const char* kLayout = "GameWindow_BoosterView";
    static constexpr const char* kStillRunningTip = "The booster is still working";
    static constexpr int32_t kFillIntervalMs = 20;
    static constexpr int32_t kRowAlwaysFrom = 6;  // from this top level the row shows during guides too
    static constexpr int kBoosterCount = 4;

    // One booster of the family.
    struct Booster {
        int32_t itemId;
        int shownFrom;  // the unlock entry from which the button is in view
        const char* sound;  // nullptr: none
    };
    static const std::array<Booster, kBoosterCount> kBoosters;

    BoosterView() : UIBaseView(kLayout) {}

    static const ViewBind<BoosterView> kBindings[11];

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    std::vector<EventObserver> EventObservers() override;

    void UpdateBoosterNum(bool refreshUnlock);
    // The four press handlers (idx 0 to 3 of the family).
    void OnRapidFireClick() { Press(0); }
    void OnAddUnitsClick() { Press(1); }
    void OnRecoverClick() { Press(2); }
    void OnFrozenClick() { Press(3); }
    // The press of the booster of item `itemId` (11 to 14; any other id does nothing).
    void UseBooster(int32_t itemId);
    void ShowBuyItemDialog(int32_t itemId);
    // The "skill_use" / "skill_buy" reports of a booster.
    static void ReportSkillUse(int32_t itemId);
    static void ReportSkillBuy(int32_t itemId, const char* way);
    // The count text of a bag count: "+" for none.
    static std::string CountText(int32_t count);
    // The unlock entries of the boosters (the global row's, or no booster unlocked without one).
    static int32_t UnlockLevel(int idx);
    bool FillTimerRunning() const { return _timerKey != 0; }
    // The press path of a booster's button under the view (for the scripted player), idx 0 to 3.
    static const char* ButtonPath(int idx);

protected:
    void ParseComponent() override { Bind(*this, kBindings); }
    void ParseComponentExt() override;

private:
    void OnItemChange(const BaseEvent&) { UpdateBoosterNum(false); }
    void OnShowBoosterView(const BaseEvent&);
    void Press(int idx, bool mayBuy = true);
    bool StillRunning(int idx, const GameModel& run) const;
    void AddTimer();
    void RemoveTimer();
    engine::Button* ButtonOf(int idx) const;
    engine::TextGraphic* CountOf(int idx) const;

    engine::Ref<engine::RectTransform> _boosters;
    engine::Ref<engine::Button> _btnRapidFire;
    engine::Ref<engine::Image> _rapidFireCd;
    engine::Ref<engine::TextGraphic> _rapidNum;
    engine::Ref<engine::Button> _btnAddUnits;
    engine::Ref<engine::TextGraphic> _unitsNum;
    engine::Ref<engine::Button> _btnRecover;
    engine::Ref<engine::TextGraphic> _recoverNum;
    engine::Ref<engine::Button> _btnFrozen;
    engine::Ref<engine::Image> _frozenCd;
    engine::Ref<engine::TextGraphic> _frozenNum;
    uint32_t _timerKey = 0;
};

}  // namespace Hotfix
