#include "Game/Behaviour/BehaviourActionBase.h"

#include "Game/Behaviour/SharedFighterBehaviourData.h"

namespace Game {

namespace {

struct SharedHeroList {
    std::vector<FighterUnit*> list;
    bool lent = false;
};

// Constant-initialised (an empty list), so that the two leases each monster takes per tick test no
// guard of a first use.
constinit SharedHeroList s_shared;

SharedHeroList& Shared() { return s_shared; }

}  // namespace

BehaviourActionBase::HeroListLease::HeroListLease() : m_list(&m_own) {
    SharedHeroList& shared = Shared();
    if (shared.lent) return;
    shared.lent = true;
    m_list = &shared.list;
}

BehaviourActionBase::HeroListLease::~HeroListLease() {
    if (m_list != &m_own) Shared().lent = false;
}

void BehaviourActionBase::OnAwake() { FighterBehaviourData = SharedFighterBehaviourData::Get(Variables()); }

}  // namespace Game
