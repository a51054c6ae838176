/*
 * Turns damage triggers into strikes and follow-up strikes. AddDamageEffect shows the effect and
 * then calls Strike at once or queues it; Strike deals the damage, and DoSkillDamage notes a death
 * in _isTargetDeath, from which Strike queues a chain. OnUpdate drains the queue through
 * RunPending, which leads back to ChangeTarget and AddDamageEffect, so one kill can feed the next.
 */
#include "Game/Skill/EffectAttackSkillAction.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"
#include "engine/Core/Time.h"
#include "engine/Routines/Routines.h"

namespace Game {

using engine::Vector3;

namespace {

// Taken by value: the routine's own reference keeps the pointer passed to RemoveEffect valid after
// the wait.
engine::Task<> RemoveEffectLater(std::shared_ptr<BaseLib::Effect> effect) {
    co_await engine::DelayMs(EffectAttackSkillAction::kEffectLifeMs);
    BattleManager::Instance().RemoveEffect(effect.get());
}

}  // namespace

void EffectAttackSkillAction::DisposeEffect(std::shared_ptr<BaseLib::Effect> effect) {
    if (!effect) return;
    // The battle's scope: the effect goes after its cast, or with the battle.
    engine::Fire(BattleManager::Instance().Scope(), RemoveEffectLater(std::move(effect)));
}

void EffectAttackSkillAction::OnDamageTrigger() {
    CheckChangeTargetAction::OnDamageTrigger();
    AddDamageEffect();
    // Rolled only here: follow-ups call AddDamageEffect directly, so a double strike cannot roll
    // another one. At rate 0 no draw is below it.
    if (BattleManager::Instance().Random().Value() < S(AttributeType::AttackDoubleRate))
        Schedule({Kind::Double, engine::Time::TimeSinceStart() + kDoubleStrikeMs / 1000.0, 1, {}, {}});
}

void EffectAttackSkillAction::AddDamageEffect() {
    std::shared_ptr<FighterUnit> target = Target.lock();
    if (!target || target->IsDeath() || !SkillData) return;
    const Vector3 p = target->Pos();
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    BattleManager& battle = BattleManager::Instance();
    if (SkillData->SkillResConfig) {
        const engine::Quaternion rotation = attacker ? attacker->Rotation() : engine::Quaternion::Identity();
        DisposeEffect(battle.AddEffect(SkillData->SkillResConfig->skillEffectRes, p, Vector3::One(), rotation, 1));
    }
    AddFireAudio(false);
    const float delay = S(AttributeType::SkillDelayTime);
    // Point and target are stored with the entry, because Target may have switched by then. At
    // battle time 12 with a delay of 0.5 the strike is due at 12.5.
    if (delay > 0)
        Schedule({Kind::Damage, static_cast<double>(battle.GetBattleTime() + delay), 0, p, target});
    else
        Strike(p, target);
}

void EffectAttackSkillAction::Strike(Vector3 point, const std::weak_ptr<FighterUnit>& target) {
    // Cleared first, or a kill by an earlier strike would start a chain here.
    _isTargetDeath = false;
    if (SkillData && SkillData->GetDamageType() == 2) {
        DoSkillDamageAt(point);
    } else if (std::shared_ptr<FighterUnit> struck = target.lock(); struck && !struck->IsDeath()) {
        // The strike hits the target it was dropped on, also when the cast switched meanwhile.
        DoSkillDamage(struck.get());
    }
    if (!_isTargetDeath) return;
    // Truncated: 2.9 queues one entry of two strikes, 0.9 queues nothing.
    const int32_t k = static_cast<int32_t>(S(AttributeType::DeathAddNum));
    if (k > 0) Schedule({Kind::Chain, engine::Time::TimeSinceStart() + kChainMs / 1000.0, k, {}, {}});
}

void EffectAttackSkillAction::DoSkillDamage(FighterUnit* target) {
    SkillActionBase::DoSkillDamage(target);
    AddHitAudio();
    // A death stays noted for the rest of the strike, so a survivor hit later cannot clear it and
    // one strike starts at most one chain.
    if (target && !_isTargetDeath) _isTargetDeath = target->IsDeath();
}

void EffectAttackSkillAction::Schedule(Pending pending) {
    if (m_pendingCount >= m_pending.size()) return;
    m_pending[m_pendingCount++] = std::move(pending);
}

// Part of the fighter's step: no allocation.
void EffectAttackSkillAction::OnUpdate(float deltaTime) {
    CheckChangeTargetAction::OnUpdate(deltaTime);
    if (Enabled()) RunPending();
}

void EffectAttackSkillAction::RunPending() {
    const double now = engine::Time::TimeSinceStart() + 1e-6;
    const double battleNow = static_cast<double>(BattleManager::Instance().GetBattleTime()) + 1e-4;
    // Due entries leave the list before they run, in the order they were scheduled; what they
    // schedule waits for a later step.
    size_t i = 0;
    // Caps the pass at the entries present on entry. With two due and the first queueing a third,
    // the second still runs and the third waits.
    const size_t scheduled = m_pendingCount;
    size_t seen = 0;
    while (i < m_pendingCount && seen < scheduled && Enabled()) {
        ++seen;
        if (m_pending[i].due > (m_pending[i].kind == Kind::Damage ? battleNow : now)) {
            ++i;
            continue;
        }
        // Moved to a local, so the strike may queue more without touching the entry being run.
        Pending due = std::move(m_pending[i]);
        // Closing the gap keeps the order, and i stays put because the next entry now sits there.
        for (size_t j = i + 1; j < m_pendingCount; ++j) m_pending[j - 1] = std::move(m_pending[j]);
        m_pending[--m_pendingCount] = Pending{};
        switch (due.kind) {
            case Kind::Double:
                BattleManager::Instance().Host().ShowAttackDoubleEffect();
                ChangeTarget();
                AddDamageEffect();
                break;
            case Kind::Chain:
                for (int32_t n = 0; n < due.count && Enabled(); ++n) {
                    ChangeTarget();
                    AddDamageEffect();
                }
                break;
            case Kind::Damage: Strike(due.point, due.target); break;
        }
    }
}

void EffectAttackSkillAction::OnDispose() {
    for (size_t i = 0; i < m_pendingCount; ++i) m_pending[i] = Pending{};
    m_pendingCount = 0;
    CheckChangeTargetAction::OnDispose();
}

}  // namespace Game
