// The item ids the code names; every other id comes from the item table. Diamond is the gem
// currency, Power the energy; 11 to 14 are the battle boosters, 21 and 22 the start boosters.
#pragma once

#include <cstdint>

namespace Hotfix {

struct ItemID {
    ItemID() = delete;

    static constexpr int32_t Gold = 1;
    static constexpr int32_t Diamond = 2;
    static constexpr int32_t Ticket = 3;
    static constexpr int32_t SliverBoxKey = 4;
    static constexpr int32_t GoldBoxKey = 5;
    static constexpr int32_t RapidFire = 11;
    static constexpr int32_t AddUnits = 12;
    static constexpr int32_t Recover = 13;
    static constexpr int32_t Frozen = 14;
    static constexpr int32_t AttackDoor = 21;
    static constexpr int32_t DoubleExp = 22;
    static constexpr int32_t RoleClip1 = 31;
    static constexpr int32_t RoleClip2 = 32;
    static constexpr int32_t RoleClip3 = 33;
    static constexpr int32_t RoleClip4 = 34;
    static constexpr int32_t Power = 99;
    static constexpr int32_t SliverBox = 105;
    static constexpr int32_t GoldBox = 106;
};

}  // namespace Hotfix
