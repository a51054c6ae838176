// The contact hit: a living monster whose body overlaps heroes strikes each of them, at most once
// per second of battle time (so none before the battle clock reaches 1 s). A boss hits with its
// attack and stays; an ordinary monster hits with its remaining hit points and dies of it, even
// when every hero was skipped. Touching only the role hero does nothing; invincible heroes, and
// every hero while the run is paused, take nothing. A hero's damage defence rate r scales the
// hit by 1 + r (nearest integer, ties to even). A hero killed by the hit is removed 0.1 s of real
// time later, once the run is not paused (a routine of the hero, so a hero already gone is left
// alone). Never ends.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class MonsterHitAction : public BehaviourActionBase {
public:
    static constexpr float kClockTolerance = 0.00001f;

    // Every monster, every step: one bounds test per hero into the actions' shared list, no allocation.
    engine::bt::TaskStatus OnUpdate() override;

private:
    float _hitTime = 0;  // battle time of the last contact hit
};

}  // namespace Game
