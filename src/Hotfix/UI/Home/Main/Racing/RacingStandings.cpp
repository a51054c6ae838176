/*
 * Reads the runners and their levels from the user model and derives ranks by sorting indexes,
 * leaving the runners in place.
 */
#include "Hotfix/UI/Home/Main/Racing/RacingStandings.h"

#include <algorithm>
#include <numeric>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/User/Model/UserModel.h"

namespace Hotfix {

UserModel* RacingUser() {
    UserModel* user = UserModel::Existing();
    if (user && user->IsInitialized()) return user;
    BaseLib::Logger::LogError("Racing => the user model is not started; the race is not shown");
    return nullptr;
}

RacingPlayer RacingSelf() { return RacingPlayer{"You", 0, UserModel::kPlayerSpine}; }

std::vector<RacingRunner> RacingStandings(UserModel& user) {
    std::vector<RacingRunner> runners;
    for (const RacingPlayer& rival : user.GetRacingData().players) runners.push_back({rival, 0, 0});
    runners.push_back({RacingSelf(), 0, 0});
    for (RacingRunner& r : runners) r.level = user.GetRacingPlayerLevel(r.player);
    // Sorting indexes keeps the player last in the list, which the race screen relies on. Equal
    // levels get different ranks: levels 2, 5, 5, 0 and the player's 5 give ranks 4, 1, 2, 5 and
    // 3.
    std::vector<size_t> order(runners.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return runners[a].level > runners[b].level; });
    for (size_t pos = 0; pos < order.size(); ++pos) runners[order[pos]].rank = static_cast<int32_t>(pos + 1);
    return runners;
}

}  // namespace Hotfix
