#include "Game/Bullet/BulletNormal.h"

#include <typeinfo>

#include "BaseLib/Utils/Vector3MathUtils.h"
#include "Game/Bullet/BulletTornado.h"
#include "Game/Bullet/BulletWuRenJi.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"
#include "Game/Unit/Monster.h"

namespace Game {

using engine::Vector3;

void BulletNormal::OnAddToStage() {
    ConnectTrajectory(m_linear);
    SetTrajectory(&m_linear);
    BulletBase::OnAddToStage();
    _bulletJumpNum = static_cast<int32_t>(VolleyG(AttributeType::BulletJumpNum));
    _bulletThroughNum = static_cast<int32_t>(VolleyG(AttributeType::BulletThroughCount));
    _hasAxeBack = false;
    _startPos = Pos();
    // A point or circle bullet acts at a sample only where a monster touches it; the other damage
    // types end, jump or pierce at every sample, and a kind that tests its samples another way is
    // asked at every one.
    const std::type_info& type = typeid(*this);
    const bool ownHitTest = type == typeid(BulletNormal) || type == typeid(BulletTornado) || type == typeid(BulletWuRenJi);
    const Game::SkillData* skill = m_bulletData ? m_bulletData->SkillData.get() : nullptr;
    const int32_t damageType = skill ? skill->GetDamageType() : 0;
    m_quietSampleRange = ownHitTest && (damageType == 1 || damageType == 2) ? BulletRadius : -1.0f;
}

Vector3 BulletNormal::GetTargetPos() { return m_bulletData ? m_bulletData->TargetPos : Vector3::Zero(); }

float BulletNormal::GetExtraAttackRateAdd(FighterUnit* target) {
    const float r = BulletBase::GetExtraAttackRateAdd(target);
    const float perSecond = S(AttributeType::FlyTimeAddAttack);
    return perSecond > 0 ? r * (perSecond * FlownTime()) : r;
}

// Every sample of a flying bullet: the lookups use the battle's lane index and fill buffers that
// keep their room, so nothing here allocates.
bool BulletNormal::CheckBulletHit(Vector3 pos) {
    if (!m_bulletData || !AttackerValid()) {
        RemoveBullet();
        return true;
    }
    BattleManager& battle = BattleManager::Instance();
    const Game::SkillData* skill = m_bulletData->SkillData.get();
    const int32_t damageType = skill ? skill->GetDamageType() : 0;
    if (damageType == 2) {  // Circle: bursts at the first contact
        if (!battle.FindNearestMonster(pos, BulletRadius, RangeType::Circle)) return false;
        if (!FindMonstersAround(pos, skill->DamageRadius)) return false;
        const std::vector<Monster*>& found = Found();
        for (size_t i = found.size(); i-- > 0;) DoBulletDamage(found[i], nullptr);
        PlayHitEffect();
    } else if (damageType == 1) {  // Point
        Monster* m = battle.FindNearestMonster(pos, BulletRadius, RangeType::Circle, _attackIgnoredList);
        if (!m) return false;
        const bool shielded = m->HasShield();
        if (S(AttributeType::AttackAoe) > 0) {
            if (FindMonstersAround(m->GetNearestHitPoint(), skill->DamageRadius)) {
                const std::vector<Monster*>& found = Found();
                for (size_t i = found.size(); i-- > 0;) DoBulletDamage(found[i], nullptr);
            }
        } else {
            DoBulletDamage(m, nullptr);
        }
        PlayHitEffect();
        // A shield stops the bullet whatever it could still do.
        if (shielded) {
            RemoveBullet();
            return true;
        }
    }
    if (!m_bulletData) return true;
    if (_bulletJumpNum >= 1) {
        JumpTarget(pos);
        return false;
    }
    if (_bulletThroughNum >= 1) {
        --_bulletThroughNum;
        return false;
    }
    RemoveBullet();
    return true;
}

void BulletNormal::JumpTarget(Vector3 pos) {
    _bulletJumpNum -= 1;
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    const FighterDataBase* data = attacker ? attacker->FighterData() : nullptr;
    if (!data || !m_bulletData) return;
    const float range = data->GetAttribute(AttributeType::AttackRange) * (1 + data->GetAttribute(AttributeType::AttackRangeRate));
    Monster* m = BattleManager::Instance().FindNearestMonster(pos, range, RangeType::Circle, _attackIgnoredList, true);
    if (!m) return;
    const Vector3 aim = m->GetNearestHitPoint();
    SetRotation(BaseLib::Vector3MathUtils::GetRotation(pos, aim));
    const SkillDef* def = m_bulletData->SkillData ? m_bulletData->SkillData->Def : nullptr;
    m_linear.StartMove(pos, aim, def ? def->BulletSpeed : 0.0f);
}

void BulletNormal::OnBulletMoveEnd() {
    CheckBulletHit(Pos());
    if (!m_bulletData) return;
    const Game::SkillData* skill = m_bulletData->SkillData.get();
    if (skill && skill->Id() == kAxeSkillId && !_hasAxeBack && S(AttributeType::AxeBack) > 0) {
        _hasAxeBack = true;
        // The return flight restarts the movement from inside its own end: it goes on.
        ConnectTrajectory(m_linear);
        const Vector3 pos = Pos();
        SetRotation(BaseLib::Vector3MathUtils::GetRotation(pos, _startPos));
        m_linear.StartMove(pos, _startPos, skill->Def ? skill->Def->BulletSpeed : 0.0f);
        return;
    }
    RemoveBullet();
}

}  // namespace Game
