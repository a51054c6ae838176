/*
 * A trigger counts and rearms in the base before dealing damage.
 */
#include "Game/Skill/MonsterAttackSkillAction.h"

namespace Game {

void MonsterAttackSkillAction::OnDamageTrigger() {
    AddFireAudio(false);
    SkillActionBase::OnDamageTrigger();
    DoSkillDamageAt(engine::Vector3::Zero());
}

}  // namespace Game
