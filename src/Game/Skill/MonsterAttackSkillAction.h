// The plain strike of a monster's skill (SkillType MonsterAttack): at every damage trigger the fire
// sound and the skill's damage at the cast target (the point type: the target while it lives; the
// circle type: every monster within the damage radius of its nearest hit point). A target that died
// meanwhile takes nothing and the cast runs on until its skill time ends.
#pragma once

#include "Game/Skill/SkillActionBase.h"

namespace Game {

class MonsterAttackSkillAction : public SkillActionBase {
public:
    using SkillActionBase::SkillActionBase;
    void OnDamageTrigger() override;
};

}  // namespace Game
