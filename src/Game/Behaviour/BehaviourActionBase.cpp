#include "Game/Behaviour/BehaviourActionBase.h"

#include "Game/Behaviour/SharedFighterBehaviourData.h"

namespace Game {

void BehaviourActionBase::OnAwake() { FighterBehaviourData = SharedFighterBehaviourData::Get(Variables()); }

}  // namespace Game
