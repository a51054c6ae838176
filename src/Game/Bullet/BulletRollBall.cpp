/*
 * Takes the ball's limits from a per-skill profile when it enters the stage and lets the roll
 * trajectory carry it. The limits are spent in two places, the lifetime in the update and the hit
 * count in the hit test, and either one running out leads to RemoveBullet. A doubled hit runs as a
 * routine of its own and does not touch the count.
 */
#include "Game/Bullet/BulletRollBall.h"

#include "Game/Common/BattleWaits.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/Monster.h"
#include "engine/Routines/Routines.h"

namespace Game {

using engine::Vector3;

BulletRollBall::Profile BulletRollBall::ProfileOf(int32_t skillId) {
    switch (skillId) {
        case kBigBallSkillId: return {1, 1, 5, 1.2f, false};
        case kBounceBallSkillId: return {0.5f, 2, 1, 0.5f, true};
        default: return {};
    }
}

void BulletRollBall::OnAddToStage() {
    const bool keep = S(AttributeType::KeepJump) > 0;
    const Game::SkillData* skill = m_bulletData ? m_bulletData->SkillData.get() : nullptr;
    const Profile profile = ProfileOf(skill ? skill->Id() : 0);
    m_roll.SetKeepJump(keep);
    // Equal bounds skip the draw, so only the bouncing ball takes a number from the battle's
    // generator.
    m_roll.SetHeight(profile.minHeight == profile.maxHeight
                         ? profile.minHeight
                         : BattleManager::Instance().Random().Range(profile.minHeight, profile.maxHeight));
    // m_roll outlives one stay on stage; an old handler left in it would end a ball that should
    // roll on.
    m_roll.GroundHitAction = nullptr;
    if (profile.removedAtLanding && !keep) m_roll.GroundHitAction = [this] { OnBulletMoveEnd(); };
    _maxDamageCount = profile.maxDamageCount + static_cast<int32_t>(G(AttributeType::BulletThroughCount));
    _damageNums = 0;
    m_hitRange = profile.hitRange;
    ConnectTrajectory(m_roll);
    SetTrajectory(&m_roll);
    _bulletTime = GetBulletTime();
    BulletBase::OnAddToStage();
}

void BulletRollBall::OnUpdate(float deltaTime) {
    BulletBase::OnUpdate(deltaTime);
    if (!m_bulletData) return;
    _bulletTime -= deltaTime;
    if (_bulletTime < 0) RemoveBullet();
}

// Every sample of a rolling ball: one range lookup into a buffer that keeps its room.
bool BulletRollBall::CheckBulletHit(Vector3 pos) {
    if (!m_bulletData || !AttackerValid()) return false;
    BattleManager::Instance().FindRangeMonsters(pos, m_hitRange, RangeType::Circle, _attackIgnoredList, m_candidates);
    if (m_candidates.empty()) return false;
    const bool twice = G(AttributeType::DoubleDamage) > 0;
    // Runs from the back of the lookup: with 8 unshielded candidates and 5 hits left, indices 7
    // down to 3 are hit.
    for (size_t i = m_candidates.size(); i-- > 0;) {
        Monster* candidate = m_candidates[i];
        // Read before the damage, so the shield as it stood at impact decides.
        const bool shielded = candidate->HasShield();
        DoBulletDamage(candidate, nullptr);
        if (twice)
            Scope().Run(SecondHit(std::static_pointer_cast<FighterUnit>(candidate->shared_from_this())));
        if (shielded) {
            RemoveBullet();
            break;
        }
        _damageNums += 1;
        if (_damageNums >= _maxDamageCount) {
            RemoveBullet();
            break;
        }
    }
    // Stays false even after a hit, because removal is decided above and not by the caller.
    return false;
}

// A routine of the ball's own scope: it ends with the ball (removed, parked or the battle gone).
engine::Task<> BulletRollBall::SecondHit(std::weak_ptr<FighterUnit> target) {
    co_await engine::DelayUnscaled(kSecondHitDelay);
    if (BattleWaits::RunPaused()) co_await BattleWaits::WhilePaused();
    // Locked only after the last wait, so the sleeping routine does not keep the target alive;
    // death and disposal are asked here because both can happen meanwhile.
    std::shared_ptr<FighterUnit> unit = target.lock();
    if (!unit || unit->IsDisposed() || unit->IsDeath() || !AttackerValid()) co_return;
    DoBulletDamage(unit.get(), nullptr);
}

}  // namespace Game
