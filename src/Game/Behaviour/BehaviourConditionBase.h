// Base of the battle's conditional tasks: the same access to the fighter's shared record as the
// actions (BehaviourActionBase). Test() answers the condition; without a record it fails. A final
// condition that answers its OnUpdate with UpdateAs<Self>() spares the tick the virtual call of Test.
#pragma once

#include "Game/Behaviour/FighterBehaviourData.h"
#include "engine/BehaviourTree/Conditional.h"

namespace Game {

class FighterUnit;

class BehaviourConditionBase : public engine::bt::Conditional {
public:
    void OnAwake() override;
    engine::bt::TaskStatus OnUpdate() override;

    Game::FighterBehaviourData* BehaviourData() const { return FighterBehaviourData; }
    FighterUnit* Fighter() const { return FighterBehaviourData ? FighterBehaviourData->Fighter : nullptr; }

protected:
    // Called with the record present.
    virtual bool Test(const Game::FighterBehaviourData& data) const = 0;

    // What OnUpdate answers, with Derived's Test (public there) called directly.
    template <class Derived>
    engine::bt::TaskStatus UpdateAs() const {
        const Game::FighterBehaviourData* data = FighterBehaviourData;
        const bool holds = data && data->Fighter && static_cast<const Derived*>(this)->Derived::Test(*data);
        return holds ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
    }

    Game::FighterBehaviourData* FighterBehaviourData = nullptr;
};

}  // namespace Game
