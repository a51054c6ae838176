// The bullet casts: the damage trigger of a bullet skill starts a train of volleys, one at once and
// one more every damage interval until GetDamageCount() volleys have gone (a count of 0 or less still
// fires one: the count is compared only after a volley). From the second volley on the attacker
// replays its attack animation at a time scale of the damage count (skill 1005 excepted). A volley
// plays the fire sound and fires the bullets the kind places (AddBullet); the kinds decide the
// geometry and whether a second, double volley follows.
//
// Follow-up volleys (the double volley 100 ms later, skill 1004's after its damage interval, the
// frenzy volleys) wait on the engine's scaled clock, as the frame-time delays of the client do, but
// are fired from the action's own step: a pending volley goes when its action ends or its attacker
// dies, and none is fired while the battle does not step (a paused run).
//
// Aim: a fighter without a target fires straight down its lane, at its attack point plus (12, 0, 0)
// (AimDownTheLane): a normal volley does so whenever it has no target, a scatter fan always; the
// salvo, the gear and the cross do so without a target too, where the cast's zero target point
// would send every bullet to the battle's origin.
//
// Volley size: a kind's bullet count comes from attributes that rogue bonuses stack; it is capped at
// kMaxVolleyBullets per line (a cross fires four lines), so that stacked bonuses cannot flood the
// battle with bullets or stall a step.
//
// Main thread only. The step and the volleys allocate nothing beyond the bullets they create.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Data/AttributeType.h"
#include "Game/Skill/SkillActionBase.h"

namespace Game {

class BulletSkillActionBase : public SkillActionBase {
public:
    static constexpr float kMaxVolleyBullets = 20;
    static constexpr float kDoubleVolleyWait = 0.1f;
    static constexpr int32_t kFrenzyVolleys = 5;
    static constexpr float kTimerTolerance = 0.001f;

    using SkillActionBase::SkillActionBase;

    void OnDamageTrigger() override;
    void OnSkillActionEnd() override { RemoveBulletInterval(); }
    void OnUpdate(float deltaTime) override;
    void OnDispose() override;
    void AddSkillEffect() override;

    // One volley of the train (animation replay, the kind's volley, muzzle effect).
    void OnBulletTimer();
    void RemoveBulletInterval() { _bulletIntervalTime = -1; }
    bool VolleyTimerRunning() const { return _bulletIntervalTime >= 0; }
    int32_t VolleysFired() const { return _bulletCount; }
    size_t PendingVolleyCount() const { return m_pendingCount; }

    // The kind's volley; the base fires one volley at TargetPos.
    virtual void OnCreateBullet();
    // One volley's bullets towards `targetPos`; the base fires one bullet from the attack point.
    virtual void AddBullet(engine::Vector3 targetPos);
    virtual engine::Vector3 GetAttackPoint();
    virtual void AddFireEffect();

    // One bullet from the attack point one unit along `dir` (nowhere for a direction shorter than
    // 0.00001).
    void AddDirBullet(engine::Vector3 dir);
    // The fire sound and the kind's bullets at TargetPos: what every kind's OnCreateBullet fires.
    void FireVolley();
    // TargetPos = the attack point plus (12, 0, 0); with `onlyWithoutTarget`, only when the cast has
    // no live target.
    void AimDownTheLane(bool onlyWithoutTarget);
    static constexpr float kLaneAim = 12;

protected:
    enum class FollowUp : uint8_t { Double, DoubleWithFireEffect, Frenzy };

    // n (a float count) capped at kMaxVolleyBullets; 0 for a count that is not positive.
    static float VolleySize(float n);
    // The side of the attacker: its rotation applied to the left unit vector.
    engine::Vector3 AttackerSide() const;
    // A follow-up volley `seconds` of scaled engine time from now (dropped when full).
    void ScheduleFollowUp(float seconds, FollowUp kind);
    // A double volley when a draw in [0, 1] is below `rate`: after 100 ms (or skill 1004's damage
    // interval with a muzzle effect).
    void MaybeDoubleVolley(float rate, bool waitDamageTime);
    // Five more volleys, each 100 ms after the previous one.
    void StartFrenzy();

    int32_t _bulletCount = 0;
    float _bulletIntervalTime = -1;
    float _bulletTime = 0;
    std::vector<std::shared_ptr<BaseLib::Effect>> _fireEffect;

private:
    struct Pending {
        double due = 0;
        FollowUp kind = FollowUp::Double;
    };
    void RunFollowUps();

    std::array<Pending, 8> m_pending{};
    size_t m_pendingCount = 0;
    int32_t m_frenzyLeft = 0;
};

}  // namespace Game
