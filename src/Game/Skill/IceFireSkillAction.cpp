/*
 * Holds a fan of effects on the attacker and hits what their colliders touch. AddSkillEffect
 * starts the sound and LoadEffects, which moves each effect from m_loading to _skillEffects once
 * it is ready and lists its collider, if it has one. OnUpdate places the loaded effects each step,
 * OnDamageTrigger reads the colliders, and OnDispose gives back the sound and the effects in
 * either place.
 */
#include "Game/Skill/IceFireSkillAction.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"
#include "engine/Physics/Collider.h"

namespace Game {

using engine::Quaternion;
using engine::Vector3;

void IceFireSkillAction::OnInitialize() {
    SkillActionBase::OnInitialize();
    _bulletScale = G(AttributeType::BulletScale) + 1;
}

void IceFireSkillAction::AddFireAudio() {
    // An id of 0 or less means that no loop is held; the check keeps a second call from starting
    // another that CancelFireAudio could not stop.
    if (_soundPlayerId <= 0) _soundPlayerId = SkillActionBase::AddFireAudio(true);
}

void IceFireSkillAction::CancelFireAudio() {
    if (_soundPlayerId <= 0) return;
    BattleManager::Instance().StopSound(_soundPlayerId, false);
    _soundPlayerId = -1;
}

void IceFireSkillAction::AddSkillEffect() {
    AddFireAudio();
    Scope().Run(LoadEffects());
}

engine::Task<> IceFireSkillAction::LoadEffects() {
    // A bonus of 1.5 gives n = 2.5, so i runs 0, 1, 2 and three effects load.
    const float n = G(AttributeType::BulletSalvoNum) + 1;
    // Counts held as floats: a fractional count makes one more effect. Bounded like a volley.
    for (int32_t i = 0; static_cast<float>(i) < n && i < 20; ++i) {
        std::shared_ptr<FighterUnit> attacker = AttackerPtr();
        if (!attacker || !SkillData || !SkillData->SkillResConfig) co_return;
        m_loading = BattleManager::Instance().AddEffect(
            SkillData->SkillResConfig->skillEffectRes, attacker->GetAttackPoint(),
            Vector3(_bulletScale, _bulletScale, _bulletScale), attacker->Rotation(), 1);
        if (!m_loading) co_return;
        attacker.reset();  // not held across the wait
        // Own reference across the wait, since OnDispose may reset m_loading meanwhile.
        std::shared_ptr<BaseLib::Effect> effect = m_loading;
        const bool ready = co_await effect->Ready();
        if (!ready) co_return;  // failed or disposed: the set-up ends
        // From here until the push below neither member holds the effect, so the early exit has to
        // remove it itself.
        m_loading.reset();
        attacker = AttackerPtr();
        if (!attacker || !Enabled()) {
            BattleManager::Instance().RemoveEffect(effect.get());
            co_return;
        }
        if (engine::Transform* node = effect->EffectTransform())
            if (engine::Transform* parent = attacker->UnitTransform.Get()) node->SetParent(parent, true);
        _skillEffects.push_back(effect);
        if (engine::Collider* collider = effect->GetComponentInChildren<engine::Collider>()) _colliders.emplace_back(collider);
    }
}

float IceFireSkillAction::FanAngle(size_t i, size_t count) {
    float m = static_cast<float>(count) * 0.5f - 0.5f;
    // Position m points straight ahead. Three effects give m = 1, the middle one; two give 0.5,
    // raised here to 1, so the first turns (0 - 1) x 15 = -15 degrees and the second aims ahead.
    if (count == 2) m += 0.5f;
    return (static_cast<float>(i) - m) * kFanDegrees;
}

// Part of the fighter's step: no allocation.
void IceFireSkillAction::OnUpdate(float deltaTime) {
    SkillActionBase::OnUpdate(deltaTime);
    if (!Enabled()) return;
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    if (!attacker) return;
    const Vector3 at = attacker->GetAttackPoint();
    const Quaternion facing = attacker->Rotation();
    // Counts only what has loaded, so the fan spreads anew as each effect arrives: the first
    // starts at 0 degrees and turns to -15 when the second joins.
    const size_t c = _skillEffects.size();
    for (size_t i = 0; i < c; ++i) {
        BaseLib::Effect* effect = _skillEffects[i].get();
        effect->Refresh();  // held for the whole cast, however long it is
        effect->SetPosition(at);
        if (engine::Transform* node = effect->EffectTransform())
            node->SetRotation(facing * Quaternion::AngleAxis(FanAngle(i, c), Vector3::Up()));
    }
}

void IceFireSkillAction::OnDamageTrigger() {
    if (_colliders.empty()) return;
    SkillActionBase::OnDamageTrigger();
    BattleManager& battle = BattleManager::Instance();
    for (size_t c = 0; c < _colliders.size(); ++c) {
        if (!battle.FindColliderMonsters(_colliders[c].Get(), m_found)) break;  // no monsters at all
        // The hits of this collider stay valid for the step, also when they kill.
        for (size_t i = m_found.size(); i-- > 0;) DoSkillDamage(m_found[i]);
    }
    m_found.clear();
}

void IceFireSkillAction::OnDispose() {
    SkillActionBase::OnDispose();
    CancelFireAudio();
    BattleManager& battle = BattleManager::Instance();
    if (m_loading) battle.RemoveEffect(m_loading.get());
    m_loading.reset();
    for (auto& effect : _skillEffects) battle.RemoveEffect(effect.get());
    _skillEffects.clear();
    _colliders.clear();
}

}  // namespace Game
