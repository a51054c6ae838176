// Base of the battle's conditional tasks: the same access to the fighter's shared record as the
// actions (BehaviourActionBase). Test() answers the condition; without a record it fails.
#pragma once

#include "Game/Behaviour/FighterBehaviourData.h"
#include "engine/BehaviourTree/Conditional.h"

namespace Game {

class FighterUnit;

class BehaviourConditionBase : public engine::bt::Conditional {
public:
    void OnAwake() override;
    engine::bt::TaskStatus OnUpdate() final;

    Game::FighterBehaviourData* BehaviourData() const { return FighterBehaviourData; }
    FighterUnit* Fighter() const { return FighterBehaviourData ? FighterBehaviourData->Fighter : nullptr; }

protected:
    // Called with the record present.
    virtual bool Test(const Game::FighterBehaviourData& data) const = 0;

    Game::FighterBehaviourData* FighterBehaviourData = nullptr;
};

}  // namespace Game
