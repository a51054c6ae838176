#include "Game/Skill/HpRecoverSkillAction.h"

#include "Game/Data/RangeType.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"
#include "Game/Unit/Monster.h"

namespace Game {

void HpRecoverSkillAction::OnDamageTrigger() {
    SkillActionBase::OnDamageTrigger();
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    if (!attacker || !SkillData) return;
    BattleManager::Instance().FindRangeMonsters(attacker->Pos(), SkillData->DamageRadius, RangeType::Circle, {}, m_found);
    // The found monsters stay valid for this step, also when a hit kills.
    for (size_t i = 0; i < m_found.size(); ++i) DoSkillDamage(m_found[i]);
    m_found.clear();
}

}  // namespace Game
