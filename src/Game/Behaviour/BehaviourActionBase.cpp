/*
 * Caches the shared record once at wake-up; Fighter() and BehaviourData() read that pointer
 * afterwards.
 */
#include "Game/Behaviour/BehaviourActionBase.h"

#include "Game/Behaviour/SharedFighterBehaviourData.h"

namespace Game {

// The list and its flag have no lock, so leases must be taken on one thread.
constinit std::vector<FighterUnit*> BehaviourActionBase::HeroListLease::s_shared;
constinit bool BehaviourActionBase::HeroListLease::s_lent = false;

void BehaviourActionBase::OnAwake() { FighterBehaviourData = SharedFighterBehaviourData::Get(Variables()); }

}  // namespace Game
