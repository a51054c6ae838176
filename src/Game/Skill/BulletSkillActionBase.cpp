/*
 * Drives the volleys of a bullet cast from the action's own update. OnDamageTrigger arms the
 * interval timer, OnUpdate counts it down, and OnBulletTimer calls the virtual OnCreateBullet,
 * whose volleys go through FireVolley to the virtual AddBullet. Delayed volleys sit in a small
 * fixed queue that OnUpdate serves after the timer. A negative interval means that the timer is
 * stopped; the queue is independent of it and can still fire after the last timed volley while the
 * action is enabled.
 */
#include "Game/Skill/BulletSkillActionBase.h"

#include <algorithm>
#include <cmath>

#include "Game/Data/DamageEntry.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"
#include "engine/Core/Time.h"

namespace Game {

using engine::Vector3;

namespace {

const std::string kAttack = "attack";

}  // namespace

float BulletSkillActionBase::VolleySize(float n) {
    // Written as a negation so that NaN also gives 0. The result may be fractional: callers loop
    // while i < n, so 2.5 places three bullets.
    if (!(n > 0)) return 0;
    return std::min(n, kMaxVolleyBullets);
}

Vector3 BulletSkillActionBase::AttackerSide() const {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    const engine::Quaternion rotation = attacker ? attacker->Rotation() : engine::Quaternion::Identity();
    return rotation * Vector3::Left();
}

// ---- the volley timer

void BulletSkillActionBase::OnDamageTrigger() {
    // A remaining time of 0 makes the next enabled update fire the first volley without waiting
    // for an interval.
    _bulletCount = 0;
    _bulletTime = 0;
    // An interval of 0 keeps the timer running and fires on each update until the count is
    // reached; a negative one stops it from firing at all.
    _bulletIntervalTime = SkillData ? SkillData->DamageTime : 0.0f;
}

// Part of the fighter's step: no allocation.
void BulletSkillActionBase::OnUpdate(float deltaTime) {
    SkillActionBase::OnUpdate(deltaTime);
    if (!Enabled()) return;
    if (_bulletIntervalTime >= 0) {
        _bulletTime -= deltaTime;
        // The damage timer's tolerance: an interval of whole steps takes that many steps, not one
        // more for the rounding of the float subtractions.
        if (_bulletTime <= kTimerTolerance) {
            OnBulletTimer();
            // Restarts from the full interval without carrying over any overshoot, and at most one
            // volley is fired per update. After the last volley this copies -1, which does no harm
            // because the interval is tested first and the next trigger sets both values.
            _bulletTime = _bulletIntervalTime;
        }
    }
    // Tested again, as the volley above may have ended the action.
    if (Enabled()) RunFollowUps();
}

void BulletSkillActionBase::OnBulletTimer() {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (attacker && !attacker->IsDeath() && SkillData) {
        const int32_t count = GetDamageCount();
        if (_bulletCount != 0 && SkillData->Id() != 1005) attacker->PlayAction(kAttack, static_cast<float>(count));
        OnCreateBullet();
        AddFireEffect();
        _bulletCount += 1;
        // With a count of 3, the first two volleys return here and leave the timer running; the
        // third falls through and stops it. A missing or dead attacker or missing skill data stops
        // it as well.
        if (_bulletCount < count) return;
    }
    RemoveBulletInterval();
}

// ---- volleys

void BulletSkillActionBase::FireVolley() {
    AddFireAudio(false);
    AddBullet(TargetPos);
}

void BulletSkillActionBase::AimDownTheLane(bool onlyWithoutTarget) {
    // A target that no longer exists counts as none, because the weak pointer then locks to null.
    if (onlyWithoutTarget && Target.lock()) return;
    TargetPos = GetAttackPoint() + Vector3(kLaneAim, 0, 0);
}

void BulletSkillActionBase::OnCreateBullet() { FireVolley(); }

Vector3 BulletSkillActionBase::GetAttackPoint() {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    return attacker ? attacker->GetAttackPoint() : Vector3::Zero();
}

void BulletSkillActionBase::AddBullet(Vector3 targetPos) {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker) return;
    BattleManager::Instance().AddBullet(SkillData, attacker, GetAttackPoint(), Target.lock(), targetPos);
}

void BulletSkillActionBase::AddDirBullet(Vector3 dir) {
    const Vector3 p = GetAttackPoint();
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker) return;
    BattleManager::Instance().AddBullet(SkillData, attacker, p, Target.lock(), p + dir.Normalized());
}

// ---- effects

void BulletSkillActionBase::AddSkillEffect() {
    if (!SkillData || !SkillData->SkillResConfig || SkillData->SkillResConfig->skillEffectRes.empty()) return;
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker) return;
    SkillEffect = BattleManager::Instance().AddEffect(SkillData->SkillResConfig->skillEffectRes, GetAttackPoint(),
                                                      Vector3::One(), attacker->Rotation(), 1);
}

void BulletSkillActionBase::AddFireEffect() {
    if (!SkillData || !SkillData->SkillResConfig || SkillData->SkillResConfig->bulletFireRes.empty()) return;
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker) return;
    if (auto effect = BattleManager::Instance().AddEffect(SkillData->SkillResConfig->bulletFireRes, GetAttackPoint(),
                                                          Vector3::One(), attacker->Rotation(), 1))
        _fireEffect.push_back(std::move(effect));
}

// Setting the queue's count to 0 is enough to drop the waiting volleys, since entries beyond the
// count are not read.
void BulletSkillActionBase::OnDispose() {
    SkillActionBase::OnDispose();
    RemoveBulletInterval();
    m_pendingCount = 0;
    m_frenzyLeft = 0;
    for (auto& effect : _fireEffect)
        if (effect) effect->Dispose();
    _fireEffect.clear();
}

// ---- follow-up volleys

void BulletSkillActionBase::ScheduleFollowUp(float seconds, FollowUp kind) {
    // The queue has 8 fixed slots, so scheduling does not allocate; a volley that finds it full is
    // dropped.
    if (m_pendingCount >= m_pending.size()) return;
    m_pending[m_pendingCount++] = Pending{engine::Time::TimeSinceStart() + seconds, kind};
}

void BulletSkillActionBase::MaybeDoubleVolley(float rate, bool waitDamageTime) {
    // The draw is made on every call, even for a rate of 0, so moving or skipping it would shift
    // the later draws from the battle's generator. The negated test also rejects a NaN rate.
    if (!(BattleManager::Instance().Random().Value() < rate)) return;
    if (waitDamageTime && SkillData) {
        // The wait is whole milliseconds of the damage interval.
        const int32_t ms = static_cast<int32_t>(SkillData->DamageTime * 1000);
        ScheduleFollowUp(static_cast<float>(ms) / 1000.0f, FollowUp::DoubleWithFireEffect);
    } else {
        ScheduleFollowUp(kDoubleVolleyWait, FollowUp::Double);
    }
}

// Only the first volley is queued here; each one fired queues the next while m_frenzyLeft is above
// 0. Counting down from 5 to 0 gives five volleys and takes one slot at a time.
void BulletSkillActionBase::StartFrenzy() {
    m_frenzyLeft = kFrenzyVolleys;
    ScheduleFollowUp(kDoubleVolleyWait, FollowUp::Frenzy);
}

void BulletSkillActionBase::RunFollowUps() {
    // The small margin lets a volley go when rounding puts its due time just after the current
    // time.
    const double now = engine::Time::TimeSinceStart() + 1e-6;
    // The index moves on only past entries not yet due, as a removal shifts the next entry into
    // place i. A frenzy volley queued during the loop is due 0.1 s later, so it waits for a later
    // update.
    for (size_t i = 0; i < m_pendingCount && Enabled();) {
        if (m_pending[i].due > now) {
            ++i;
            continue;
        }
        // Copied first, because the shift below overwrites this entry. Removing it before firing
        // frees its slot for the next frenzy volley and keeps m_pendingCount correct if firing
        // leads to OnDispose, which sets it to 0.
        const FollowUp kind = m_pending[i].kind;
        std::copy(m_pending.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  m_pending.begin() + static_cast<std::ptrdiff_t>(m_pendingCount),
                  m_pending.begin() + static_cast<std::ptrdiff_t>(i));
        --m_pendingCount;
        std::shared_ptr<FighterUnit> attacker = Attacker.lock();
        // A volley whose attacker died in the wait is not fired.
        if (!attacker || attacker->IsDeath()) continue;
        switch (kind) {
            case FollowUp::DoubleWithFireEffect:
                AddFireEffect();
                [[fallthrough]];
            case FollowUp::Double:
                // Goes straight to FireVolley rather than OnCreateBullet, so a double volley
                // neither draws for another one nor adds to _bulletCount. It uses the TargetPos
                // held at this moment without aiming again.
                FireVolley();
                BattleManager::Instance().Host().ShowAttackDoubleEffect();
                break;
            case FollowUp::Frenzy:
                FireVolley();
                if (--m_frenzyLeft > 0) ScheduleFollowUp(kDoubleVolleyWait, FollowUp::Frenzy);
                break;
        }
    }
}

}  // namespace Game
