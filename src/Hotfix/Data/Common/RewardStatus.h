// The state of a reward that is claimed once (a chapter box, a sign-in day): claimed already,
// nothing to claim, or waiting to be claimed.
#pragma once

#include <cstdint>

namespace Hotfix {

enum class RewardStatus : int32_t { Claimed = 0, NoReward = 1, Reward = 2 };

}  // namespace Hotfix
