/*
 * Turns the state of each daily dialog into at most one tap per call: a play looks up its dialog,
 * returns nothing when it is not there, and otherwise picks the first reward still due or, failing
 * that, the close button. No progress is stored here. Every call reads the dialogs and data models
 * afresh, so a claim counts as done once the model stops reporting it, and several claims take
 * several calls. AddDailyPlays hands the plays to the player under their log-style names.
 */
#include "Hotfix/UI/Play/DailyPlays.h"

#include <optional>
#include <string>

#include "Hotfix/Config/BattlePassConfig.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Home/Main/AdsRewardDialog.h"
#include "Hotfix/UI/Home/Main/EntryRewardsDialog.h"
#include "Hotfix/UI/Home/Main/HostRewards.h"
#include "Hotfix/UI/Home/Main/RoyalPassDialog.h"
#include "Hotfix/UI/Home/Main/SignIn/SignInDialog.h"
#include "Hotfix/UI/Home/Main/SubscribeDialog.h"
#include "Hotfix/UI/Home/Main/Task/TaskDialog.h"
#include "Hotfix/UI/Play/PlayLook.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

using Move = ScriptedPlayer::Move;
using TaskType = TaskModel::TaskType;

using play::ListedDialog;
using play::TapOn;
using play::TopDialog;
using play::Up;


// The day's own reward goes first, then the milestones, then closing. Closing sits last because a
// tap there would end the visit with rewards still due.
std::optional<Move> SignInPlay(ScriptedPlayer&) {
    SignInDialog* d = ListedDialog<SignInDialog>();
    if (!d) return std::nullopt;
    SignInModel& signIn = SignInModel::Instance();
    for (const auto& day : d->Days()) {
        bool isToday = false;
        if (day && signIn.GetSignRewardStatus(day->SignDay(), isToday) == RewardStatus::Reward)
            return TapOn(*day, "", "signs in for the day");
    }
    // Milestones are looked up by the number of sign-ins they require, not by their position in
    // the list.
    for (const auto& total : d->Totals())
        if (total && signIn.GetSignRewardsStatus(total->SignTimes()) == RewardStatus::Reward)
            return TapOn(*total, "icon", "claims a sign-in milestone");
    return TapOn(*d, "SafeArea/Content/btnClose", "closes the sign-in");
}

// Works through finished tasks, then chests, then the other tab, and closes only when none of
// these yields a tap.
std::optional<Move> TaskPlay(ScriptedPlayer&) {
    TaskDialog* d = ListedDialog<TaskDialog>();
    if (!d) return std::nullopt;
    TaskModel& tasks = TaskModel::Instance();
    if (TaskListView* list = d->List()) {
        for (const auto& row : list->ItemLIst()) {
            auto* item = dynamic_cast<const TaskListItem*>(row.get());
            // A row may be hidden or hold an index past the end of the list, so its task must not
            // be trusted: with an item count of 5, indexes 0 to 4 pass and 5 is skipped.
            if (!item || !item->IsShow() || item->Index() >= list->ItemCount()) continue;
            if (item->Ceil().IsComplete() && !item->Ceil().claim) return TapOn(*item, "btnClaim", "claims a finished task");
        }
    }
    for (const auto& chest : d->Chests())
        if (chest && chest->Data().status == RewardStatus::Reward) return TapOn(*chest, "icon", "opens a task chest");
    const bool daily = tasks.GetTaskType() == TaskType::Daily;
    // The tab changes only when the opposite one reports something due. Switching unconditionally
    // would bounce between the two tabs and never reach the close button.
    if (daily && tasks.CheckWeeklyTaskRed()) return TapOn(*d, "SafeArea/Content/btnWeeklyDark", "turns to the weekly tasks");
    if (!daily && tasks.CheckDailyTaskRed()) return TapOn(*d, "SafeArea/Content/btnDailyDark", "turns to the daily tasks");
    return TapOn(*d, "SafeArea/Content/btnClose", "closes the tasks");
}

// Goes through the levels in list order, trying the free reward of a level before its
// advertisement reward.
std::optional<Move> RoyalPassPlay(ScriptedPlayer&) {
    RoyalPassDialog* d = ListedDialog<RoyalPassDialog>();
    if (!d) return std::nullopt;
    UserModel& user = UserModel::Instance();
    const int32_t level = user.GetRoyalPassLevel();
    for (const auto& item : d->Items()) {
        const BattlePassDef* def = item ? item->Def() : nullptr;
        // The definition's ID doubles as the level number: at pass level 7, item 7 is considered
        // and item 8 is passed over.
        if (!def || def->ID > level) continue;
        // The tap can come back empty, so it is tested before returning. An unavailable button
        // then lets the search go on to the next reward instead of ending the play.
        if (!user.CheckRoyalItemClaim(def->ID, false))
            if (auto move = TapOn(*item, "btnLeft", "claims a free pass reward")) return move;
        if (!user.CheckRoyalItemClaim(def->ID, true))
            if (auto move = TapOn(*item, "btnRight", "watches an advertisement for a pass reward")) return move;
    }
    return TapOn(*d, "SafeArea/top/btnClose", "closes the season pass");
}

std::optional<Move> AdsRewardPlay(ScriptedPlayer&) {
    AdsRewardDialog* d = TopDialog<AdsRewardDialog>();
    if (!d) return std::nullopt;
    if (d->Ready()) return TapOn(*d, "SafeArea/Content/btnClaim", "claims an advertisement bonus");
    return TapOn(*d, "SafeArea/Content/btnClose", "closes the advertisement bonuses");
}

// Serves two dialogs, the side-bar reward first. In both, a claim button that yields no tap falls
// through to closing, so the dialog does not hold the player up.
std::optional<Move> HostRewardsPlay(ScriptedPlayer&) {
    if (EntryRewardsDialog* d = ListedDialog<EntryRewardsDialog>()) {
        if (auto move = TapOn(*d, "SafeArea/Content/btnReward", "claims the side-bar gems")) return move;
        return TapOn(*d, "SafeArea/Content/btnClose", "closes the side-bar reward");
    }
    if (SubscribeDialog* d = TopDialog<SubscribeDialog>()) {
        if (!HostRewards::SubscribeTakenToday())
            if (auto move = TapOn(*d, "SafeArea/Content/btnClaim", "claims the subscription gems")) return move;
        return TapOn(*d, "SafeArea/Content/btnClose", "closes the subscription reward");
    }
    return std::nullopt;
}

}  // namespace

void AddDailyPlays(ScriptedPlayer& player) {
    player.Add("advertisement bonuses", AdsRewardPlay);
    player.Add("host rewards", HostRewardsPlay);
    player.Add("sign-in", SignInPlay);
    player.Add("tasks", TaskPlay);
    player.Add("season pass", RoyalPassPlay);
}

}  // namespace Hotfix
