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
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

using Move = ScriptedPlayer::Move;
using TaskType = TaskModel::TaskType;

bool Up(const AlertDialogView* d) { return d && d->IsShow() && d->DisplayObject() && !d->IsClosing() && !d->IsClosed(); }

// The listed (not stacked) dialog of class D that is up.
template <class D>
D* Listed() {
    for (AlertDialogView* listed : AlertDialogView::ListDialogs())
        if (auto* d = dynamic_cast<D*>(listed); Up(d)) return d;
    return nullptr;
}

template <class D>
D* Stacked() {
    auto* d = dynamic_cast<D*>(AlertDialogView::CurrentStacked());
    return Up(d) ? d : nullptr;
}

// A tap on `child` of the view when a player could make it now (shown, on screen, not covered).
std::optional<Move> TapOn(const UIBaseView& view, const std::string& child, const char* what) {
    if (!view.DisplayObject()) return std::nullopt;
    std::string path = engine::UITestDriver::PathOf(view.DisplayObject());
    if (!child.empty()) path += "/" + child;
    const engine::GameObject* go = engine::UITestDriver::Find(path);
    if (!go || !go->ActiveInHierarchy()) return std::nullopt;
    const engine::UITestDriver probe;
    if (!probe.WhyNotTappable(path).empty()) return std::nullopt;
    return Move{what, path, {}};
}

std::optional<Move> SignInPlay(ScriptedPlayer&) {
    SignInDialog* d = Listed<SignInDialog>();
    if (!d) return std::nullopt;
    SignInModel& signIn = SignInModel::Instance();
    for (const auto& day : d->Days()) {
        bool isToday = false;
        if (day && signIn.GetSignRewardStatus(day->SignDay(), isToday) == RewardStatus::Reward)
            return TapOn(*day, "", "signs in for the day");
    }
    for (const auto& total : d->Totals())
        if (total && signIn.GetSignRewardsStatus(total->SignTimes()) == RewardStatus::Reward)
            return TapOn(*total, "icon", "claims a sign-in milestone");
    return TapOn(*d, "SafeArea/Content/btnClose", "closes the sign-in");
}

std::optional<Move> TaskPlay(ScriptedPlayer&) {
    TaskDialog* d = Listed<TaskDialog>();
    if (!d) return std::nullopt;
    TaskModel& tasks = TaskModel::Instance();
    if (TaskListView* list = d->List()) {
        for (const auto& row : list->ItemLIst()) {
            auto* item = dynamic_cast<const TaskListItem*>(row.get());
            if (!item || !item->IsShow() || item->Index() >= list->ItemCount()) continue;
            if (item->Ceil().IsComplete() && !item->Ceil().claim) return TapOn(*item, "btnClaim", "claims a finished task");
        }
    }
    for (const auto& chest : d->Chests())
        if (chest && chest->Data().status == RewardStatus::Reward) return TapOn(*chest, "icon", "opens a task chest");
    const bool daily = tasks.GetTaskType() == TaskType::Daily;
    if (daily && tasks.CheckWeeklyTaskRed()) return TapOn(*d, "SafeArea/Content/btnWeeklyDark", "turns to the weekly tasks");
    if (!daily && tasks.CheckDailyTaskRed()) return TapOn(*d, "SafeArea/Content/btnDailyDark", "turns to the daily tasks");
    return TapOn(*d, "SafeArea/Content/btnClose", "closes the tasks");
}

std::optional<Move> RoyalPassPlay(ScriptedPlayer&) {
    RoyalPassDialog* d = Listed<RoyalPassDialog>();
    if (!d) return std::nullopt;
    UserModel& user = UserModel::Instance();
    const int32_t level = user.GetRoyalPassLevel();
    for (const auto& item : d->Items()) {
        const BattlePassDef* def = item ? item->Def() : nullptr;
        if (!def || def->ID > level) continue;
        if (!user.CheckRoyalItemClaim(def->ID, false))
            if (auto move = TapOn(*item, "btnLeft", "claims a free pass reward")) return move;
        if (!user.CheckRoyalItemClaim(def->ID, true))
            if (auto move = TapOn(*item, "btnRight", "watches an advertisement for a pass reward")) return move;
    }
    return TapOn(*d, "SafeArea/top/btnClose", "closes the season pass");
}

std::optional<Move> AdsRewardPlay(ScriptedPlayer&) {
    AdsRewardDialog* d = Stacked<AdsRewardDialog>();
    if (!d) return std::nullopt;
    if (d->Ready()) return TapOn(*d, "SafeArea/Content/btnClaim", "claims an advertisement bonus");
    return TapOn(*d, "SafeArea/Content/btnClose", "closes the advertisement bonuses");
}

std::optional<Move> HostRewardsPlay(ScriptedPlayer&) {
    if (EntryRewardsDialog* d = Listed<EntryRewardsDialog>()) {
        if (auto move = TapOn(*d, "SafeArea/Content/btnReward", "claims the side-bar gems")) return move;
        return TapOn(*d, "SafeArea/Content/btnClose", "closes the side-bar reward");
    }
    if (SubscribeDialog* d = Stacked<SubscribeDialog>()) {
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
