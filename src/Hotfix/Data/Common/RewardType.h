// The look of the common rewards dialog: plain items, or the opening of a silver or a gold box.
#pragma once

#include <cstdint>

namespace Hotfix {

enum class RewardType : int32_t { Item = 0, SliverBox = 1, GoldBox = 2 };

}  // namespace Hotfix
