// A feature unlock announced on the main page; saved as its number.
#pragma once

#include <cstdint>

namespace Hotfix {

enum class UnlockType : int32_t { Shop = 0, Hero = 1, Card = 2, Role = 3 };

}  // namespace Hotfix
