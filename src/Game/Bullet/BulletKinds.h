// The bullet classes the factory makes, numbered: a number names the class a record is served
// with, new or parked (a parked bullet of one number and model serves the next record of that
// number and model). Bullet types 1 to 3 make normal bullets, 4 sky bullets, 5 ping-pong bullets,
// 6 rolling balls, 7 naval mines and 8 lava balls; the tornado, the drone bullet, the boomerang, the
// mine, the nuclear missile, the gear and the airship are selected by no bullet type: a skill gets
// one of them through the choice by skill id (SetSkillKinds), which the content's harness and the
// benchmarks install.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

class BulletBase;
class BulletData;

class BulletKinds {
public:
    BulletKinds() = delete;

    static constexpr int32_t None = 0;
    static constexpr int32_t Normal = 1;
    static constexpr int32_t Sky = 4;
    static constexpr int32_t PingPong = 5;
    static constexpr int32_t RollBall = 6;
    static constexpr int32_t NavalMine = 7;
    static constexpr int32_t Lava = 8;
    static constexpr int32_t Tornado = 9;
    static constexpr int32_t Drone = 10;
    static constexpr int32_t Boomerang = 11;
    static constexpr int32_t Mine = 12;
    static constexpr int32_t Nuclear = 13;
    static constexpr int32_t Gear = 14;
    static constexpr int32_t Airship = 15;

    // The class of a bullet type (None outside 1 to 8).
    static int32_t OfBulletType(int32_t bulletType);
    // The class for a record: the choice for its skill id when there is one, else its bullet
    // type's; None without a skill.
    static int32_t Of(const BulletData& data);
    // A new bullet of the class; nullptr for None or an unknown number.
    static std::shared_ptr<BulletBase> Create(int32_t kind);
    // "normal", "sky", "pingpong", "rollball", "navalmine", "lava", "tornado", "drone",
    // "boomerang", "mine", "nuclear", "gear", "airship"; false for any other name.
    static bool Parse(std::string_view name, int32_t& kind);

    // The class for the casts of a skill id, over its bullet type's (pairs of skill id and class);
    // an empty list restores the bullet types' choice.
    static void SetSkillKinds(std::vector<std::pair<int32_t, int32_t>> kinds);
    static int32_t SkillKind(int32_t skillId);
};

}  // namespace Game
