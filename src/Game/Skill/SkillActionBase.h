// Base of one cast of a skill: created per cast by SkillFactory, started by the casting fighter
// (FighterUnit::CastSkill), kept in the fighter's list of running actions and stepped with it every
// battle step until it ends. The cast kinds (bullets, strikes, lasers, recovery) are built on it.
//
// What every cast shares: the burst delay before the first damage trigger, further triggers every
// damage interval (GetDamageCount() in all; a negative count triggers until the skill time ends),
// the cast's lifetime (SkillTime; a skill time of 0 or less never ends by time), the end when the
// attacker is missing or dead, damage to one target or to a circle, fire and hit sounds.
//
// Ending: SkillActionEnd runs OnSkillActionEnd and has the attacker take the action out of its list
// and dispose it (an action without attacker disposes itself). An action may end itself inside
// Start (a replacement attack does): the fighter keeps only actions still enabled afterwards, and
// nothing of the cast (its skill effect) is added after the end. A disposed action is never
// started again; its timers stand still.
//
// The action's own routines run in its Scope() and end when it is disposed; a derived OnDispose
// calls the base's. The attacker and the target are known weakly: either may be gone meanwhile.
//
// Main thread only. The step (OnUpdate) allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BaseLib/Module/UpdateBase.h"
#include "BaseLib/Utils/Effect.h"
#include "Game/Skill/SkillData.h"
#include "engine/Math/Math.h"
#include "engine/Routines/CancellationScope.h"

namespace Game {

class FighterUnit;
class Monster;

class SkillActionBase : public BaseLib::UpdateBase {
public:
    explicit SkillActionBase(std::shared_ptr<Game::SkillData> data) : SkillData(std::move(data)) {}

    // Starts the cast: ignored when it runs already, was disposed or has no skill. Keeps attacker,
    // target and point, arms the burst timer, OnInitialize (enables), then AddSkillEffect unless the
    // action ended meanwhile.
    virtual void Start(const std::shared_ptr<FighterUnit>& attacker, const std::shared_ptr<FighterUnit>& target,
                       engine::Vector3 targetPos);
    void SkillActionEnd();
    // Arms the damage timer: the burst time (with the attacker's attack time scale) or the interval.
    void ResetDamageTime(bool isBurst);
    void UpdateDamageTime(float deltaTime);
    void UpdateSkillTime(float deltaTime);
    // The sound of the resource record's attackAudio through the battle's sound slot; -1 without
    // skill, name or slot.
    int64_t AddFireAudio(bool isLoop);
    void AddHitAudio();
    // One hit of this skill on `target` (nothing for none).
    virtual void DoSkillDamage(FighterUnit* target);
    // By the skill's damage type: Circle hits every monster within the damage radius of the point
    // (the zero point standing for the target's nearest hit point), Point hits the live target.
    void DoSkillDamageAt(engine::Vector3 targetPos);
    // The skill's damage count plus the attacker's DamageCount attribute, truncated; negative means
    // unlimited.
    virtual int32_t GetDamageCount() const;
    virtual void AddSkillEffect() {}
    virtual void RemoveSkillEffect();
    virtual void OnDamageTrigger();
    virtual void OnSkillActionEnd() {}

    // SkillActionEnd has run (the action is over, whether or not it was disposed yet).
    bool HasEnded() const { return m_ended; }
    int32_t DamageTriggers() const { return _damageCount; }
    engine::CancellationScope& Scope() { return m_scope; }
    // The attacker while it exists, else nullptr.
    std::shared_ptr<FighterUnit> AttackerPtr() const { return Attacker.lock(); }

    void OnUpdate(float deltaTime) override;
    void OnDispose() override;

    std::shared_ptr<Game::SkillData> SkillData;
    std::weak_ptr<FighterUnit> Attacker;
    std::weak_ptr<FighterUnit> Target;
    engine::Vector3 TargetPos;
    std::shared_ptr<BaseLib::Effect> SkillEffect;
    float SkillTime = 0;

protected:
    // The attacker's attribute for this skill (its damage entry carries the skill); 0 without one.
    float G(AttributeType type) const;
    // The skill's own attribute (bonuses included); 0 without a skill.
    float S(AttributeType type) const;
    // The resource swap of bullet and laser casts: a non-zero ReplaceSkin takes the row's record of
    // that index for this and every later cast of the skill.
    void SwapResource();

    float _lastDamageTime = 0;
    bool _isCheckingDamage = false;
    int32_t _damageCount = 0;

private:
    engine::CancellationScope m_scope;
    std::vector<Monster*> m_found;  // the circle's monsters (room kept: no allocation per hit)
    bool m_ended = false;
    bool m_disposed = false;
};

}  // namespace Game
