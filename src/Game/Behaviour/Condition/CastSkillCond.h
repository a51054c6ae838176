// A skill waits to be cast (its cool-down has run out).
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"

namespace Game {

class CastSkillCond : public BehaviourConditionBase {
protected:
    bool Test(const Game::FighterBehaviourData& data) const override { return !data.CastSkillList.empty(); }
};

}  // namespace Game
