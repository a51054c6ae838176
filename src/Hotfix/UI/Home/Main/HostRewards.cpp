/*
 * Answers the questions both host reward dialogs ask, from the saved day stamps and from
 * replaceable query slots that fall back to DeviceUtil.
 */
#include "Hotfix/UI/Home/Main/HostRewards.h"

#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/Utils/DateHelper.h"

namespace Hotfix {

namespace {

// Takes the stamp as a member pointer, so one test serves both rewards. Without loaded user data
// it answers false, the same as not taken.
bool TakenToday(int64_t UserData::*stamp) {
    const UserData* user = LocalDataManager::Instance().UserData;
    return user && user->*stamp == DateHelper::ServerDay();
}

}  // namespace

bool HostRewards::EntryTakenToday() { return TakenToday(&UserData::entryRewardDay); }
bool HostRewards::SubscribeTakenToday() { return TakenToday(&UserData::subscribeDay); }

// Returned by reference so that a caller can install a query; an empty one means the platform is
// asked.
std::function<bool()>& HostRewards::SideBarQuery() {
    static std::function<bool()> query;
    return query;
}

std::function<void(std::function<void(bool)>)>& HostRewards::FeedQuery() {
    static std::function<void(std::function<void(bool)>)> query;
    return query;
}

bool HostRewards::OpenFromSideBar() { return SideBarQuery() ? SideBarQuery()() : BaseLib::DeviceUtil::OpenFromSideBar(); }

void HostRewards::CheckFeedSubscribe(std::function<void(bool)> answer) {
    if (FeedQuery())
        FeedQuery()(std::move(answer));
    else
        BaseLib::DeviceUtil::CheckFeedSubscribe(answer);
}

void HostRewards::ResetForTests() {
    SideBarQuery() = nullptr;
    FeedQuery() = nullptr;
}

// Does nothing while no home window has installed the layer slot.
void HostRewards::KeepTopBarLow() {
    if (StartPrepareDialog::TopBarLayer()) StartPrepareDialog::TopBarLayer()(false);
}

}  // namespace Hotfix
