// What the victory and fail dialogs share: the result screen of a settled battle run. On opening
// it shows the share of monsters killed and the chapter title, grants the chapter's rewards scaled
// by that share (the fail dialog half of them, gold and tickets only) and counts them up on its gold
// and ticket counters; the reward wheel (SlotsView) swings and the double button shows what it would
// add. Stopping the wheel grants (n - flat gold) x (multiplier - 1) more gold, free below top level
// 4 and for a rewarded advertisement from 4 on, and 2 s later goes home; the claim button goes home
// at once. Leaving is entering the home stage, which disposes the run and closes the battle window.
//
// What callers rely on:
// - The top level is read once, when the dialog is made (the run launches it before the chapter
//   advances); the advertisement badge (from top level 3), the claim button's look and the wheel's
//   "free or advertisement" rule all follow that one reading.
// - The rewards are granted once per dialog, when it first fills itself, and the claim and double
//   buttons show only after that grant; a dialog shown again after being covered redraws what it
//   granted and grants nothing more.
// - The multiplied gold is granted once; claim and the end of the multiplied claim enter the home
//   stage once, however often the buttons are tapped.
// - Every continuation (the racing widget, the item icons, the 2 s wait) asks the dialog's life
//   token first: nothing is written into its layout after it is hidden or given back to the pool.
// - 1 s (real time) after the dialog is closed the granted list flies to the home top bar
//   ("ItemEvent.ItemFly"), once per dialog; a dialog only covered by a newer one flies nothing yet.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class GameModel;
class SlotsView;

class BattleResultDialog : public AlertDialogView {
public:
    static constexpr const char* kSlotsPath = "SafeArea/Content/SlotsView";
    static constexpr int32_t kBadgeTopLevel = 3;  // the advertisement badge from this top level on
    static constexpr int32_t kAdsTopLevel = 4;    // the multiplied gold needs an advertisement from here on
    static constexpr float kBackDelay = 2.0f;     // from the multiplied grant to going home (real time)
    static constexpr float kFlyDelay = 1.0f;      // from the close to the flight (real time)

    // The wheel's rule for a dialog opened at `topLevel`.
    static bool ShowsAdsBadge(int32_t topLevel) { return topLevel >= kBadgeTopLevel; }
    static bool DoubleNeedsAds(int32_t topLevel) { return topLevel >= kAdsTopLevel; }

    // What a settled run grants: every chapter reward x the reward ratio (x 0.5 on a defeat),
    // floored; the start wheel's flat gold added to the gold entry; a defeat keeps gold and tickets
    // only; entries of 0 dropped. `ticketCounter`: the chapter lists tickets (the counter shows).
    struct Rewards {
        std::vector<ItemData> items;
        bool ticketCounter = false;
        int32_t extraGold = 0;
    };
    static Rewards ScaledRewards(const GameModel& run, bool victory);
    // The percentage text of `kill` of `total` monsters ("75%", halves to even).
    static std::string PercentText(int32_t kill, int32_t total);

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;

    void OnDoubleClick();
    void Back();

    int32_t TopLevel() const { return m_topLevel; }
    bool Granted() const { return m_granted; }
    const std::vector<ItemData>& Items() const { return _items; }
    SlotsView* Slots() const { return _slotsView; }

protected:
    BattleResultDialog(std::string layout, bool victory);

    // A dialog's rows with the wheel's child and the wheel's own rows under it.
    static std::vector<BindingRow> WithSlotsRows(std::vector<BindingRow> rows);

    void ParseComponentExt() override;
    // The victory dialog's own part of the view (crown, other rewards), after the counters.
    virtual engine::Task<> UpdateExtras(std::weak_ptr<void> /*alive*/) { co_return; }
    // After the home stage was asked for (the victory dialog's milestone dialogs).
    virtual void AfterBack() {}

    engine::Ref<engine::TextGraphic> _progressLevel;
    engine::Ref<engine::TextGraphic> _progressPercent;
    engine::Ref<engine::RectTransform> _gold;
    engine::Ref<engine::TextGraphic> _goldNum;
    engine::Ref<engine::RectTransform> _diamond;
    engine::Ref<engine::TextGraphic> _diamondNum;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::Button> _btnDouble;
    engine::Ref<engine::GameObject> _ads;
    engine::Ref<engine::TextGraphic> _slotsClaim;
    engine::Ref<engine::RectTransform> _racingWidget;
    SlotsView* _slotsView = nullptr;
    std::vector<ItemData> _items;
    int32_t _coinNum = 0;
    int32_t _addExtraGold = 0;

private:
    engine::Task<> UpdateView();
    void ShowButtons();
    void UpdateRewards();
    void UpdateSlot();
    void AddDoubleRewards();

    const bool m_victory;
    const int32_t m_topLevel;
    bool m_granted = false;
    bool m_ticketCounter = false;
    bool m_doubled = false;
    bool m_back = false;
    bool m_flown = false;
    bool m_soundPlayed = false;
};

}  // namespace Hotfix
