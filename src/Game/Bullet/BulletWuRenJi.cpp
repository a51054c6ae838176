/*
 * Lets the normal bullet deal its damage first, then checks whether the target is dead and raises
 * a count kept per skill id, not per bullet.
 */
#include "Game/Bullet/BulletWuRenJi.h"

#include "Game/Manager/SkillAttributesManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

DamageReport* BulletWuRenJi::DoBulletDamage(FighterUnit* target, const DamageEntry* damageEntry) {
    DamageReport* report = BulletNormal::DoBulletDamage(target, damageEntry);
    if (!target || !target->IsDeath() || !m_bulletData || !m_bulletData->SkillData) return report;
    const int32_t skillId = m_bulletData->SkillData->Id();
    SkillAttributesManager& bonuses = SkillAttributesManager::Instance();
    // The cap is tested before adding: at 9 a kill still makes it 10, at 10 it adds nothing.
    if (S(AttributeType::AttackRateAdd) > 0 &&
        bonuses.GetSkillAttribute(skillId, AttributeType::AttackRateAddNum) < kMaxBonusCount)
        bonuses.AddSkillAttribute(skillId, AttributeType::AttackRateAddNum, 1);
    return report;
}

}  // namespace Game
