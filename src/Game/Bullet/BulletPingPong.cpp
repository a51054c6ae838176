#include "Game/Bullet/BulletPingPong.h"

#include <cmath>

#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"

namespace Game {

using engine::Vector3;

namespace {

std::shared_ptr<FighterUnit> SharedOf(FighterUnit* unit) {
    return unit ? std::static_pointer_cast<FighterUnit>(unit->shared_from_this()) : nullptr;
}

}  // namespace

void BulletPingPong::OnAddToStage() {
    ConnectTrajectory(m_linear);
    SetTrajectory(&m_linear);
    _forward = m_bulletData ? (m_bulletData->TargetPos - Pos()).Normalized() : Vector3::Zero();
    _bulletTime = GetBulletTime();
    _reboundTimes = 0;
    _hasSplit = false;
    BulletBase::OnAddToStage();
}

Vector3 BulletPingPong::GetTargetPos() { return Pos() + _forward * kLeg; }

void BulletPingPong::OnUpdate(float deltaTime) {
    BulletBase::OnUpdate(deltaTime);
    if (!m_bulletData) return;
    _bulletTime -= deltaTime;
    if (_bulletTime < 0) RemoveBullet();
}

float BulletPingPong::GetExtraAttackRateAdd(FighterUnit* target) {
    const float r = BulletBase::GetExtraAttackRateAdd(target);
    if (G(AttributeType::DamageKeep) > 0) return r;
    return r * std::pow(kDecay, static_cast<float>(m_bulletData ? m_bulletData->ReboundTimes : 0));
}

// Every sample of a flying ping-pong bullet: lookups into the lane index, no allocation (a split
// makes two bullets, once).
bool BulletPingPong::CheckBulletHit(Vector3 pos) {
    BattleManager& battle = BattleManager::Instance();
    Monster* m = battle.FindNearestMonster(pos, BulletRadius, RangeType::Circle);
    if (m) {
        if (!m_bulletData) return false;
        if (m != m_bulletData->HitUnit.lock().get()) {
            const bool shielded = m->HasShield();
            DoBulletDamage(m, nullptr);
            if (shielded) {
                RemoveBullet();
                return true;
            }
            if (!m_bulletData) return true;
            m_bulletData->HitUnit = SharedOf(m);
            const Vector3 unitPos = m->IsBoss() ? Pos() + _forward : m->Pos();
            Rebound(HitType::Monster, unitPos);
            if (m_bulletData && S(AttributeType::SplitBullet) > 0 && !_hasSplit && !m_bulletData->IsSplit) Split(m);
            return !m_bulletData;  // a bullet gone at its last rebound samples no further
        }
    }
    // Off a hero or the ground only when flying into it: a bullet leaving its hero's side, or
    // climbing out of the ground after a rebound, would otherwise turn back into it at once.
    Hero* h = _forward.x < 0 ? battle.FindNearestHero(pos + Vector3(-1, 0, 0) * 0.5f) : nullptr;
    if (h) {
        if (!m_bulletData) return false;
        if (h != m_bulletData->HitUnit.lock().get()) {
            m_bulletData->HitUnit = SharedOf(h);
            Rebound(HitType::Hero);
            return !m_bulletData;
        }
    }
    if (Pos().z < -0.5f && _forward.z < 0) Rebound(HitType::Ground);
    return !m_bulletData;
}

void BulletPingPong::Split(FighterUnit* monster) {
    _hasSplit = true;
    const Vector3 t = GetTargetPos();
    const Vector3 from = Pos();
    const int32_t rebounds = m_bulletData->ReboundTimes;
    std::shared_ptr<Game::SkillData> skill = m_bulletData->SkillData;
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    std::shared_ptr<FighterUnit> hit = SharedOf(monster);
    BattleManager& battle = BattleManager::Instance();
    for (const float side : {1.0f, -1.0f}) {
        std::shared_ptr<Game::BulletData> split =
            battle.AddBullet(skill, attacker, from, nullptr, t + Vector3::Forward() * (kSplitOffset * side));
        if (!split) continue;
        split->HitUnit = hit;
        split->ReboundTimes = rebounds;
        split->IsSplit = true;
    }
}

void BulletPingPong::Rebound(HitType hitType, Vector3 unitPos) {
    if (!m_bulletData) return;
    _reboundTimes += 1;
    // Without a direction there is nothing to turn: the bullet ends rather than search forever
    // for a point clear of the unit.
    if (_reboundTimes >= kRemoveAtRebound || _forward == Vector3::Zero()) {
        RemoveBullet();
        return;
    }
    ConnectTrajectory(m_linear);
    switch (hitType) {
        case HitType::Monster: {
            m_bulletData->ReboundTimes += 1;
            Vector3 p = Pos();
            // Backs off along the flight until 1 away from the unit: at most 2 / 0.01 steps for a
            // unit direction.
            for (int32_t i = 0; i < 200 && Vector3::Distance(p, unitPos) < 1; ++i) p -= _forward * 0.01f;
            const Vector3 d = (unitPos - p).Normalized();
            const float angle = std::fabs(std::atan2(d.z, d.x)) * engine::kRad2Deg;
            if (angle > 45 && angle < 135)
                _forward.z = -_forward.z;
            else
                _forward.x = -_forward.x;
            break;
        }
        case HitType::Ground: _forward.z = -_forward.z; break;
        case HitType::Hero: _forward.x = -_forward.x; break;
    }
    const SkillDef* def = m_bulletData->SkillData ? m_bulletData->SkillData->Def : nullptr;
    m_linear.StartMove(Pos(), GetTargetPos(), def ? def->BulletSpeed : 0.0f);
}

}  // namespace Game
