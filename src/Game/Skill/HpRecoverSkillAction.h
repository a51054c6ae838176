// The pulse cast (SkillType HpRecover): no effect of its own; every damage trigger hands each
// monster within the skill's DamageRadius of the caster (the caster among them, when it is one) the
// caster's "damage" with the skill. What that means is the caster's damage calculation: a hero's
// is a hit, a monster's a heal of HpRecoverRate x the receiver's maximum hit points. A trigger that
// reaches no monster still counts.
//
// Main thread only. The trigger allocates nothing once its list has room.
#pragma once

#include <vector>

#include "Game/Skill/SkillActionBase.h"

namespace Game {

class HpRecoverSkillAction : public SkillActionBase {
public:
    using SkillActionBase::SkillActionBase;
    void AddSkillEffect() override {}
    void OnDamageTrigger() override;

private:
    std::vector<Monster*> m_found;
};

}  // namespace Game
