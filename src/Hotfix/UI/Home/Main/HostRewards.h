// What the two host reward dialogs (side-bar entry, feed subscription) share: the gems of each,
// today's claim test on the saved day stamps, the refusal tip, the host questions (answered by the
// platform's DeviceUtil unless a test or a host build installs its own) and the home top bar's layer
// while they show.
//
// The top bar: the home rests with its bar at the low layer (under the dialogs) and only the
// preparation dialog lifts it for the time it shows. Both host dialogs keep the bar low while they
// show and leave it low when they hide, so closing one never leaves the bar drawn over every later
// dialog. The layer goes through StartPrepareDialog::TopBarLayer, the one slot the home window
// answers.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace Hotfix {

class HostRewards {
public:
    HostRewards() = delete;

    static constexpr int32_t kEntryGems = 50;
    static constexpr int32_t kSubscribeGems = 30;
    static constexpr const char* kTakenTip = "已经领取过奖励了哦!";

    // Today's side-bar or subscription reward has been taken: the stamp is today's server day, read
    // from the same clock the claim stamps with.
    static bool EntryTakenToday();
    static bool SubscribeTakenToday();

    // The game was started from the host's side bar.
    static std::function<bool()>& SideBarQuery();
    // Asks the host whether the feed is subscribed; the answer may come later, or never.
    static std::function<void(std::function<void(bool)>)>& FeedQuery();
    static bool OpenFromSideBar();
    static void CheckFeedSubscribe(std::function<void(bool)> answer);
    static void ResetForTests();

    // The home top bar at its low layer.
    static void KeepTopBarLow();
};

}  // namespace Hotfix
