/*
 * Drives a cast with two countdowns, one to the next damage trigger and one to the end of the
 * cast. Start arms both; OnUpdate advances the damage countdown first and the lifetime second, and
 * OnDamageTrigger rearms the former until the count is reached. Ending and disposing are separate
 * steps: SkillActionEnd marks the cast as over and passes it to the attacker, and OnDispose stops
 * the routines and drops the effect.
 */
#include "Game/Skill/SkillActionBase.h"

#include "Game/Data/DamageEntry.h"
#include "Game/Data/RangeType.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"
#include "Game/Unit/Monster.h"

namespace Game {

using engine::Vector3;

void SkillActionBase::Start(const std::shared_ptr<FighterUnit>& attacker, const std::shared_ptr<FighterUnit>& target,
                            Vector3 targetPos) {
    if (Enabled() || m_disposed || !SkillData) return;
    Attacker = attacker;
    Target = target;
    TargetPos = targetPos;
    // The cast counts down its own copy, leaving the skill's value for later casts.
    SkillTime = SkillData->SkillTime;
    // Needs Attacker set above, because the burst time depends on it, and comes before
    // OnInitialize so that an override finds the timers armed.
    ResetDamageTime(true);
    OnInitialize();
    // A cast that ended inside its own set-up (a replacement attack) shows nothing of itself.
    if (Enabled() && !m_ended) AddSkillEffect();
}

void SkillActionBase::SkillActionEnd() {
    // Set before the hook and the removal, so that code reached from either already sees the cast
    // as over.
    m_ended = true;
    OnSkillActionEnd();
    if (std::shared_ptr<FighterUnit> attacker = Attacker.lock())
        attacker->RemoveSkill(this);
    else
        Dispose();
}

void SkillActionBase::ResetDamageTime(bool isBurst) {
    if (SkillData) _lastDamageTime = isBurst ? SkillData->GetBurstTime(Attacker.lock().get()) : SkillData->DamageTime;
    _isCheckingDamage = true;
}

void SkillActionBase::UpdateDamageTime(float deltaTime) {
    if (!_isCheckingDamage) return;
    _lastDamageTime -= deltaTime;
    if (_lastDamageTime > 0.001f) return;
    // Cleared before the trigger, which sets it again to go on; clearing it afterwards would stop
    // the cast after one trigger.
    _isCheckingDamage = false;
    // At most one trigger per step, and the overshoot is not carried over: with 0.5 left and steps
    // of 0.2 it fires at 0.6, and the next interval starts in full.
    OnDamageTrigger();
}

// The end is decided by the skill's own time: at 0 or less the cast's copy is not counted down at
// all.
void SkillActionBase::UpdateSkillTime(float deltaTime) {
    if (!SkillData || SkillData->SkillTime <= 0) return;
    SkillTime -= deltaTime;
    if (SkillTime <= 0.0001f) SkillActionEnd();
}

// Part of the fighter's step: no allocation.
void SkillActionBase::OnUpdate(float deltaTime) {
    {
        std::shared_ptr<FighterUnit> attacker = Attacker.lock();
        if (!attacker || attacker->IsDeath()) {
            SkillActionEnd();
            return;
        }
    }
    UpdateDamageTime(deltaTime);
    // A trigger may end the cast.
    if (!Enabled()) return;
    UpdateSkillTime(deltaTime);
}

void SkillActionBase::OnDamageTrigger() {
    _damageCount += 1;
    const int32_t count = GetDamageCount();
    // With a count of 3 the first two triggers rearm and the third does not; a count of 0 still
    // gives one trigger. The count is read anew each time, so a bonus gained during the cast takes
    // effect. Reaching it does not end the cast, which runs on until its skill time is over.
    if (count >= 0 && _damageCount >= count) return;
    _isCheckingDamage = true;
    _lastDamageTime = SkillData ? SkillData->DamageTime : 0.0f;
}

int32_t SkillActionBase::GetDamageCount() const {
    if (!SkillData) return 0;
    float extra = 0;
    if (std::shared_ptr<FighterUnit> attacker = Attacker.lock())
        if (const FighterDataBase* data = attacker->FighterData()) extra = data->GetAttribute(AttributeType::DamageCount);
    // A count of 2 with a bonus of 1.7 gives 3.
    return static_cast<int32_t>(static_cast<float>(SkillData->DamageCount) + extra);
}

int64_t SkillActionBase::AddFireAudio(bool isLoop) {
    if (!SkillData || !SkillData->SkillResConfig || SkillData->SkillResConfig->attackAudio.empty()) return -1;
    return BattleManager::Instance().PlaySound(SkillData->SkillResConfig->attackAudio, isLoop, false);
}

void SkillActionBase::AddHitAudio() {
    if (!SkillData || !SkillData->SkillResConfig || SkillData->SkillResConfig->hitAudio.empty()) return;
    BattleManager::Instance().PlaySound(SkillData->SkillResConfig->hitAudio, false, false);
}

void SkillActionBase::DoSkillDamage(FighterUnit* target) {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    if (!attacker || !target) return;
    attacker->CastDamage(target, DamageEntry(SkillData.get()));
}

void SkillActionBase::DoSkillDamageAt(Vector3 targetPos) {
    if (!SkillData) return;
    const int32_t type = SkillData->GetDamageType();
    std::shared_ptr<FighterUnit> target = Target.lock();
    if (type == 2) {  // Circle
        if (targetPos.SqrMagnitude() < 1e-10f) {
            if (!target || target->IsDeath()) return;
            targetPos = target->GetNearestHitPoint();
        }
        BattleManager::Instance().FindRangeMonsters(targetPos, SkillData->DamageRadius, RangeType::Circle, {}, m_found);
        // A hit may kill and list nothing new; the found units stay valid for this step.
        for (size_t i = m_found.size(); i-- > 0;) DoSkillDamage(m_found[i]);
        m_found.clear();
    } else if (type == 1) {  // Point
        // The point type ignores `targetPos` and goes by the target alone.
        if (target && !target->IsDeath()) DoSkillDamage(target.get());
    }
}

float SkillActionBase::G(AttributeType type) const {
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    const FighterDataBase* data = attacker ? attacker->FighterData() : nullptr;
    if (!data) return 0;
    const DamageEntry entry(SkillData.get());
    return data->GetAttribute(type, &entry);
}

float SkillActionBase::S(AttributeType type) const { return SkillData ? SkillData->GetSkillAttribute(type) : 0.0f; }

void SkillActionBase::SwapResource() {
    if (!SkillData) return;
    const int32_t r = static_cast<int32_t>(S(AttributeType::ReplaceSkin));
    // Values between -1 and 1 truncate to 0 and swap nothing. An index outside the row's names
    // falls back to the first record, and a record that is not loaded leaves the current one in
    // place.
    if (r == 0) return;
    // The record a skill of index r would get; the skill keeps it from now on.
    if (auto record = SkillData::ResConfigOf(SkillData->Def, r)) SkillData->SkillResConfig = std::move(record);
}

void SkillActionBase::RemoveSkillEffect() {
    if (SkillEffect) SkillEffect->Dispose();
    SkillEffect.reset();
}

void SkillActionBase::OnDispose() {
    m_disposed = true;
    // Routines are cancelled before the effect goes, so that none goes on working with a disposed
    // effect.
    m_scope.Cancel();
    RemoveSkillEffect();
}

}  // namespace Game
