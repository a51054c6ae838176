// Base of the behaviour that runs one buff on the unit carrying it (damage over time, stun, freeze,
// attributes). The unit keeps its running behaviours, steps them every battle step before its skill
// actions, and disposes them when the buff ends or the unit goes. The behaviours and their common
// timing are built on this base; the unit needs only what is declared here.
//
// The action's own routines (follow-up volleys, chained strikes, ...) run in its Scope() and end
// when it is disposed; a derived OnDispose calls the base's.
//
// The attacker and the carrying unit are known weakly: either may be gone while the buff runs.
#pragma once

#include <memory>

#include "BaseLib/Module/UpdateBase.h"
#include "engine/Routines/CancellationScope.h"
#include "Game/Buff/BuffData.h"

namespace Game {

class FighterUnit;

class BuffActionBase : public BaseLib::UpdateBase {
public:
    BuffActionBase(std::weak_ptr<FighterUnit> attacker, std::weak_ptr<FighterUnit> fighter)
        : Attacker(std::move(attacker)), Fighter(std::move(fighter)) {}

    // Starts the behaviour with its record (ignored when it runs already).
    virtual void Start(std::shared_ptr<Game::BuffData> data) = 0;
    // A repeated hit: the duration starts over.
    virtual void RefreshTime() = 0;

    Game::BuffData* GetBuffData() const { return BuffData.get(); }
    engine::CancellationScope& Scope() { return m_scope; }
    void OnDispose() override { m_scope.Cancel(); }

    std::weak_ptr<FighterUnit> Attacker;
    std::weak_ptr<FighterUnit> Fighter;

protected:
    std::shared_ptr<Game::BuffData> BuffData;

private:
    engine::CancellationScope m_scope;
};

}  // namespace Game
