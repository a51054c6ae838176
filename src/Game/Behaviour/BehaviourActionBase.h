// Base of the battle's action tasks: when its tree wakes it, the task takes the fighter's shared
// record from the tree's variable "fighterSharedData". A task whose tree carries no record (a tree
// made outside a fighter) sees no fighter and fails.
//
// Tasks read the battle step's length (BattleManager::StepTime), never the engine's frame delta,
// so that a host stepping with another length stays consistent. They keep raw pointers to units
// only within one tick.
#pragma once

#include <vector>

#include "Game/Behaviour/FighterBehaviourData.h"
#include "engine/BehaviourTree/Action.h"

namespace Game {

class FighterUnit;

class BehaviourActionBase : public engine::bt::Action {
public:
    void OnAwake() override;

    Game::FighterBehaviourData* BehaviourData() const { return FighterBehaviourData; }
    FighterUnit* Fighter() const { return FighterBehaviourData ? FighterBehaviourData->Fighter : nullptr; }

protected:
    // A list for the heroes a body touches (BattleManager::FindColliderHeroes), lent for the length
    // of one call: the battle's actions share one list, which keeps its room, so that neither a new
    // monster nor a step allocates one. A lease taken while the shared list is out (not expected:
    // trees do not tick inside a tick) gets a list of its own.
    // Every monster takes one in every tick: inline, with the shared list a plain static.
    class HeroListLease {
    public:
        HeroListLease() : m_list(&m_own) {
            if (s_lent) return;
            s_lent = true;
            m_list = &s_shared;
        }
        ~HeroListLease() {
            if (m_list != &m_own) s_lent = false;
        }
        HeroListLease(const HeroListLease&) = delete;
        HeroListLease& operator=(const HeroListLease&) = delete;
        std::vector<FighterUnit*>& List() { return *m_list; }

    private:
        // Constant-initialised (an empty list), so that a lease tests no guard of a first use.
        static std::vector<FighterUnit*> s_shared;
        static bool s_lent;
        std::vector<FighterUnit*> m_own;
        std::vector<FighterUnit*>* m_list;
    };

    Game::FighterBehaviourData* FighterBehaviourData = nullptr;
};

}  // namespace Game
