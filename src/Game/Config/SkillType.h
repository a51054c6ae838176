// The kind of action a skill row casts (the SkillType column).
#pragma once

#include <cstdint>

namespace Game {

enum class SkillType : int32_t {
    MonsterAttack = -1,
    Bullet = 1,
    Laser = 2,
    IceFire = 3,
    EffectAttack = 4,
    HpRecover = 5,
};

}  // namespace Game
