// The daily advertisement bonuses: three a server day, at 5, 10 and 15 advertisements watched that
// day (the global rows AdReward1..3). The dialog shows the progress towards the next bonus on a
// segmented bar, that bonus's rewards and the claim button, grey until the bonus is due. Stacked;
// the main page launches it with empty arguments, from its entry or by itself once a day.
//
// What callers rely on:
// - Each rebuild reads the day's counters once (the read rolls them on a new server day and saves
//   the roll) and marks the dialog shown for the day in the saved record.
// - The claim is decided at the tap from the counters read then, never from an earlier look: a
//   bonus not yet due shows the dialog's tip, a fourth claim on one day is refused with the
//   "already taken" tip, and a second tap while a claim is under way claims nothing.
// - The third claim closes the dialog first (no closing animation), then grants.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Hotfix/Config/Def/RewardClass.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Main/IconRow.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class AdsRewardDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Main/AdsRewardDialog";
    static constexpr int32_t kBonuses = 3;

    AdsRewardDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<AdsRewardDialog> kBindings[7];

    static void Open();
    // The tier shown for `claimed` bonuses taken today: advertisements needed and the rewards.
    static int32_t TierSteps(int32_t claimed);
    static std::vector<ItemData> TierRewards(int32_t claimed);
    static std::string TipText(int32_t steps);
    static std::string ProgressText(int32_t watched, int32_t steps);

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    engine::Task<> UpdateView();
    engine::Task<> OnClaimClick();

    bool Ready() const { return _ready; }
    int32_t LineCount() const;
    const IconRow& Rewards() const { return _icons; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::TextGraphic> _tips;
    engine::Ref<engine::RectTransform> _rewards;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _progressText;
    engine::Ref<engine::GameObject> _line;
    bool _ready = false;
    bool _claiming = false;
    IconRow _icons;
};

}  // namespace Hotfix
