// What the advertisement model reaches in the game data above the shell: the counts of a watched
// advertisement (the battle run's, the player record's, the advertisement task's) and the analytics
// events. The game data installs the slots at start-up (AdsServices::Installed()); tests install
// recording stand-ins.
//
// An empty slot: the battle count is skipped quietly (there is no battle run outside a battle, and
// the battle run installs it); an empty record, task or analytics slot is said in the log and
// skipped, and the request goes on as it would otherwise.
#pragma once

#include <functional>
#include <string>

namespace Hotfix {

struct AdsServices {
    // One more advertisement in the current battle.
    std::function<void()> AddBattleAdsTimes;
    // One more advertisement in the player record's count of the day (saved).
    std::function<void()> AddUserAdsNum;
    // One step of the watch-advertisements task.
    std::function<void()> CompleteAdsTask;
    // An analytics event with the properties "placement" and "param".
    std::function<void(const std::string& name, const std::string& placement, const std::string& param)> Track;

    static AdsServices& Installed() {
        static AdsServices services;
        return services;
    }
    static void ResetForTests() { Installed() = AdsServices{}; }
};

}  // namespace Hotfix
