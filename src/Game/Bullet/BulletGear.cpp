/*
 * Runs the gear's circling flight and its repeated hits. Two parallel lists remember whom it hit
 * and when: sampling fills them, and OnUpdate drops the old entries after the base's step, so a
 * monster can be hit again from the following step on. Parking and disposal both go through
 * Unbind.
 */
#include "Game/Bullet/BulletGear.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"
#include "Game/Unit/Monster.h"

namespace Game {

using engine::Vector3;

void BulletGear::OnAddToStage() {
    ConnectTrajectory(m_circle);
    m_circle.SetTime(m_bulletData && m_bulletData->SkillData ? m_bulletData->SkillData->SkillTime : 0);
    SetTrajectory(&m_circle);
    BulletBase::OnAddToStage();
    if (std::shared_ptr<FighterUnit> attacker = AttackerPtr()) {
        attacker->BindUnit(shared_from_this());
        m_boundTo = attacker;
    }
}

// Every sample of a gear: one contact lookup into a buffer that keeps its room.
bool BulletGear::CheckBulletHit(Vector3 pos) {
    BattleManager& battle = BattleManager::Instance();
    battle.FindRangeMonsters(pos, BulletRadius, RangeType::Circle, _attackList, m_contacts);
    for (Monster* monster : m_contacts) {
        if (!m_bulletData) break;
        _attackList.push_back(monster);
        _attackTimeList.push_back(battle.GetBattleTime());
        DoBulletDamage(monster, nullptr);
        PlayHitEffect();
    }
    return false;
}

void BulletGear::OnUpdate(float deltaTime) {
    BulletBase::OnUpdate(deltaTime);
    const float now = BattleManager::Instance().GetBattleTime();
    // Runs backwards, so erasing an entry does not shift those still to be checked.
    for (size_t i = _attackList.size(); i-- > 0;) {
        // The small allowance absorbs float rounding: a monster hit at 10.0 is free again at 10.5
        // even if the difference comes out as 0.49995.
        if (now - _attackTimeList[i] < kHitAgainAfter - 0.0001f) continue;
        _attackList.erase(_attackList.begin() + static_cast<std::ptrdiff_t>(i));
        _attackTimeList.erase(_attackTimeList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BulletGear::Unbind() {
    _attackList.clear();
    _attackTimeList.clear();
    // m_boundTo is emptied right after, so a second call unbinds nothing.
    if (std::shared_ptr<FighterUnit> attacker = m_boundTo.lock()) attacker->UnBindUnit(this);
    m_boundTo.reset();
}

void BulletGear::OnPark() {
    Unbind();
    BulletBase::OnPark();
}

void BulletGear::OnDispose() {
    // Read before the base's OnDispose, since the record may be gone afterwards.
    const int64_t uid = m_bulletData ? m_bulletData->UnitUid : 0;
    BulletBase::OnDispose();
    Unbind();
    // Disposed with its attacker, not removed: it leaves the lists, which would keep it forever.
    if (uid != 0) BattleManager::Instance().ForgetBullet(this, uid);
}

}  // namespace Game
