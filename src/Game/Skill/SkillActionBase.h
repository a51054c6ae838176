// Base of one cast of a skill: created per cast by SkillFactory, started by the casting fighter,
// kept in the fighter's list of running actions and stepped with it every battle step until it
// ends (SkillActionEnd takes it out of the list and disposes it). The cast kinds (bullets, strikes,
// lasers, recovery) are built on this base; the fighter needs only what is declared here.
//
// The action's own routines (follow-up volleys, chained strikes, ...) run in its Scope() and end
// when it is disposed; a derived OnDispose calls the base's.
//
// The attacker and the target are known weakly: either may be gone while the cast runs.
#pragma once

#include <memory>

#include "BaseLib/Module/UpdateBase.h"
#include "engine/Routines/CancellationScope.h"
#include "Game/Skill/SkillData.h"
#include "engine/Math/Math.h"

namespace Game {

class FighterUnit;

class SkillActionBase : public BaseLib::UpdateBase {
public:
    explicit SkillActionBase(std::shared_ptr<Game::SkillData> data) : SkillData(std::move(data)) {}

    // Starts the cast (ignored when it runs already or has no skill). An action may end itself
    // inside Start; the fighter keeps only actions still enabled afterwards.
    virtual void Start(const std::shared_ptr<FighterUnit>& attacker, const std::shared_ptr<FighterUnit>& target,
                       engine::Vector3 targetPos) = 0;

    engine::CancellationScope& Scope() { return m_scope; }
    void OnDispose() override { m_scope.Cancel(); }

    std::shared_ptr<Game::SkillData> SkillData;
    std::weak_ptr<FighterUnit> Attacker;
    std::weak_ptr<FighterUnit> Target;
    engine::Vector3 TargetPos;

private:
    engine::CancellationScope m_scope;
};

}  // namespace Game
