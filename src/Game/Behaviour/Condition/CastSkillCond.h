// A skill waits to be cast (its cool-down has run out).
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"

namespace Game {

class CastSkillCond final : public BehaviourConditionBase {
public:
    engine::bt::TaskStatus OnUpdate() override { return UpdateAs<CastSkillCond>(); }
    bool Test(const Game::FighterBehaviourData& data) const override { return !data.CastSkillList.empty(); }
};

}  // namespace Game
