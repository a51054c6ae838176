/*
 * Shows the progress towards the next of the day's advertisement bonuses and pays it out on a tap.
 * The claimed count from UserModel picks the tier, and the steps and rewards follow from it.
 * UpdateView redraws everything from that and ends by filling the icon row; OnClaimClick reads the
 * counts again, claims through UserModel and either closes the dialog or rebuilds it for the next
 * tier. Both are coroutines, so the dialog can go away while one is suspended.
 */
#include "Hotfix/UI/Home/Main/AdsRewardDialog.h"

#include <fmt/format.h>

#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Home/Main/HostRewards.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

const ViewBind<AdsRewardDialog> AdsRewardDialog::kBindings[7] = {
    {"SafeArea/Content/tips", &AdsRewardDialog::_tips},
    {"SafeArea/Content/rewards", &AdsRewardDialog::_rewards},
    {"SafeArea/Content/btnClose", &AdsRewardDialog::_btnClose},
    {"SafeArea/Content/btnClaim", &AdsRewardDialog::_btnClaim},
    {"SafeArea/Content/progress/progressBar", &AdsRewardDialog::_progressBar},
    {"SafeArea/Content/progress/progressText", &AdsRewardDialog::_progressText},
    {"SafeArea/Content/progress/_/line", &AdsRewardDialog::_line},
};

void AdsRewardDialog::Open() { AlertDialogView::Launch(std::make_shared<AdsRewardDialog>(), {}); }

// The claimed count is clamped to an index from 0 to 2, so 1 picks the second step and a finished
// day (3) stays on the last one instead of reading further along the array.
int32_t AdsRewardDialog::TierSteps(int32_t claimed) {
    return UserModel::kAdsRewardSteps[claimed <= 0 ? 0 : claimed == 1 ? 1 : 2];
}

// Uses the same mapping as TierSteps, and the two must change together or the bar and the icons
// would describe different bonuses. A missing global row or list gives no rewards.
std::vector<ItemData> AdsRewardDialog::TierRewards(int32_t claimed) {
    std::vector<ItemData> items;
    const GlobalDef* global = Global::Def();
    if (!global) return items;
    const auto& list = claimed <= 0 ? global->AdReward1 : claimed == 1 ? global->AdReward2 : global->AdReward3;
    if (list)
        for (const RewardClass& r : *list) items.emplace_back(r.Id, r.Num);
    return items;
}

std::string AdsRewardDialog::TipText(int32_t steps) { return fmt::format("Watch {0} ads to get a Mega Reward!", steps); }

std::string AdsRewardDialog::ProgressText(int32_t watched, int32_t steps) {
    return fmt::format("Progress：{0}/{1}", watched, steps);
}

void AdsRewardDialog::ParseComponent() { Bind(*this, kBindings); }

void AdsRewardDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnClaim.Get(), [this] { engine::Fire(OnClaimClick()); });
    // The layout's line is only a template: it stays hidden and UpdateView clones it.
    if (_line) _line->SetActive(false);
}

void AdsRewardDialog::Refresh(const engine::Args&) { engine::Fire(UpdateView()); }

// Counts the divider copies in view. Copies marked for destruction are left out because they may
// still hang under the parent right after a rebuild.
int32_t AdsRewardDialog::LineCount() const {
    if (!_line) return 0;
    engine::Transform* parent = _line->transform()->Parent();
    int32_t n = 0;
    for (int i = 0; parent && i < parent->ChildCount(); ++i) {
        engine::GameObject* go = parent->GetChild(i)->gameObject();
        if (go != _line.Get() && go->ActiveSelf() && !go->IsBeingDestroyed()) ++n;
    }
    return n;
}

engine::Task<> AdsRewardDialog::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    if (_line) {
        engine::Transform* parent = _line->transform()->Parent();
        // Goes from the last child down, so a removal cannot shift the ones still to be visited.
        // Every sibling of the template is destroyed, so the layout must keep nothing else under
        // this parent.
        for (int i = parent ? parent->ChildCount() : 0; i-- > 0;) {
            engine::GameObject* go = parent->GetChild(i)->gameObject();
            if (go != _line.Get()) engine::Destroy(go);
        }
    }
    // One read per rebuild: it rolls the counters on a new server day (and saves the roll).
    const auto [watched, claimed] = UserModel::Instance().GetAdsRewardInfo();
    const int32_t steps = TierSteps(claimed);
    if (_line) {
        // Dividers stand between segments, so 5 steps need 4 of them. Each copy is switched on
        // here because its template is inactive.
        for (int32_t i = 0; i < steps - 1; ++i) {
            engine::GameObject* copy = engine::Instantiate(_line.Get(), _line->transform()->Parent());
            if (copy) copy->SetActive(true);
        }
    }
    if (_progressText) _progressText->SetText(ProgressText(watched, steps));
    // The casts avoid an integer division, which would leave the bar empty until the tier is
    // complete; 3 of 5 gives 0.6.
    if (_progressBar) _progressBar->SetFillAmount(static_cast<float>(watched) / static_cast<float>(steps));
    if (_tips) _tips->SetText(TipText(steps));
    // After the third claim TierSteps still answers with the last tier, which the watched count
    // already meets, so the first test is what keeps the button grey.
    _ready = claimed < kBonuses && watched >= steps;
    if (_btnClaim) UIExtensions::SetGray(_btnClaim->gameObject(), !_ready);
    if (UserData* user = LocalDataManager::Instance().UserData; user && !user->popAdsDialog) {
        user->popAdsDialog = true;
        user->Save();
    }
    // The only suspension point, kept last so that the members above are used before the dialog
    // can go; the token goes along for the time after.
    co_await _icons.Fill(_rewards.Get(), TierRewards(claimed), 180, alive);
}

engine::Task<> AdsRewardDialog::OnClaimClick() {
    if (_claiming || IsClosing() || IsClosed()) co_return;
    const auto [watched, claimed] = UserModel::Instance().GetAdsRewardInfo();
    if (claimed >= kBonuses) {
        TipWindow::AddTips(HostRewards::kTakenTip);
        co_return;
    }
    if (watched < TierSteps(claimed)) {
        TipWindow::AddTips(TipText(TierSteps(claimed)));
        co_return;
    }
    _claiming = true;
    _ready = false;
    // The count is the one before this claim, so 2 marks the third and last bonus.
    if (claimed == kBonuses - 1) {
        // The last bonus of the day: the dialog goes before the rewards show. It is gone after the
        // frame, so nothing of it is touched from here on.
        DoCloseAlert();
        co_await engine::NextFrame();
        UserModel::Instance().ClaimAdsReward();
        co_return;
    }
    // The claim comes before the rebuild, which reads the counts again to move on to the next
    // tier. The flag is cleared before the await so that filling the icons does not block a
    // further tap.
    UserModel::Instance().ClaimAdsReward();
    _claiming = false;
    co_await UpdateView();
}

// The icons are dropped with each hide; the next Refresh fills the row again.
void AdsRewardDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    _icons.Clear();
}

}  // namespace Hotfix
