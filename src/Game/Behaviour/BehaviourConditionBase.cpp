/*
 * Caches the shared record at wake-up and turns Test's answer into Success or Failure.
 */
#include "Game/Behaviour/BehaviourConditionBase.h"

#include "Game/Behaviour/SharedFighterBehaviourData.h"

namespace Game {

void BehaviourConditionBase::OnAwake() { FighterBehaviourData = SharedFighterBehaviourData::Get(Variables()); }

engine::bt::TaskStatus BehaviourConditionBase::OnUpdate() {
    // The order matters: Test takes a reference, and DeathCondition dereferences Fighter without a
    // check of its own.
    const bool holds = FighterBehaviourData && FighterBehaviourData->Fighter && Test(*FighterBehaviourData);
    return holds ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
}

}  // namespace Game
