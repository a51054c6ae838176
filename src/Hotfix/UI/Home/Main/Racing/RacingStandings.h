// The standings both racing screens show: the four rivals in their saved order and then the player
// ("You", figure index 4), each with its race level read once, ranked by level from high to low.
// Among equal levels the saved order holds (rivals ahead of the player), and the race screen and
// the widget show the same ranks. The levels are read before the sort, so the sort never calls the
// model (whose level query may stamp and save the race's end).
#pragma once

#include <cstdint>
#include <vector>

#include "Hotfix/LocalData/Data/RacingPlayer.h"

namespace Hotfix {

class UserModel;

struct RacingRunner {
    RacingPlayer player;
    int32_t level = 0;
    int32_t rank = 0;  // 1 to 5
};

// The runners in list order (rivals, then the player) with their levels and ranks.
std::vector<RacingRunner> RacingStandings(UserModel& user);
// The started user model, or null (logged once per call) before the log-in started it.
UserModel* RacingUser();
// The player's own entry.
RacingPlayer RacingSelf();

}  // namespace Hotfix
