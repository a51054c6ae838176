// Damage over time (burning, poison): each trigger the attacker's damage calculation against the
// carrier with this buff's record, whose AttackRate share is (its own AttackRate + 1) x the row's
// Damage. When the record's skill has a BuffPoisonDamage p other than 0 the damage becomes
// (1 + p) x the damage, to the nearest integer with halves to the even one (3 -> 4, 5 -> 8). The
// skill's damage total grows by the full damage; the carrier takes it from the attacker.
#pragma once

#include <cstdint>

#include "Game/Buff/BuffActionBase.h"

namespace Game {

class DamageBuffAction : public BuffActionBase {
public:
    using BuffActionBase::BuffActionBase;
    void OnBuffTrigger() override;

    // The damage of one tick with the poison factor p (see above).
    static int32_t PoisonDamage(int32_t damage, float p);
};

}  // namespace Game
