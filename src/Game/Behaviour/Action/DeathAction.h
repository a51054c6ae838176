// The death of a fighter whose hit points ran out. A hero (or the wall) is removed 0.02 s of
// battle time later. A monster reports its death at once (StartMonsterDeath: the host counts the
// kill); a boss plays "death" and is removed 0.94 s later; an ordinary monster is removed 0.05 s
// later and leaves its death animation (MonsterDeathAnimation), an exploding one (strategy 2)
// first blasting its neighbours, a splitting one (strategy 1) sliding away into new monsters.
// Never ends: the removal destroys the tree (the runtime ends that tick without it).
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class DeathAction : public BehaviourActionBase {
public:
    static constexpr float kRemoved = 3.4028235e38f;

    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;

private:
    float _deathTime = 0;  // battle time of the removal
};

}  // namespace Game
