/*
 * Builds a beam in stages and lets it stop at, or pass through, the monsters its collider touches.
 * OnInitialize starts AddEffect, which makes the beam, then the impact effect, then the collider;
 * OnUpdate picks no targets until the collider exists, so that also marks the build as complete. A
 * step that gets a monster list rewrites _targets and m_length and fits both effects to the
 * length, and OnDamageTrigger hits the targets left there.
 */
#include "Game/Skill/LaserSampleSkillAction.h"

#include <algorithm>

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"

namespace Game {

using engine::Quaternion;
using engine::Vector3;

LaserSampleSkillAction::LaserSampleSkillAction(std::shared_ptr<Game::SkillData> data)
    : SkillActionBase(std::move(data)) {
    _targets.reserve(8);
    m_touching.reserve(8);
}

// A distance of 5 gives 4.2, or 2.5 for kLongReachMonster; a distance of 0.5 gives 0.
float LaserSampleSkillAction::BeamLength(float d, int32_t cfgId) {
    // A monster nearer than the offset would give a negative length (a beam drawn backwards).
    return std::max(0.0f, d - (cfgId == kLongReachMonster ? 2.5f : 0.8f));
}

void LaserSampleSkillAction::OnInitialize() {
    // The build enables the action before its first wait, so the cast is enabled when Start returns.
    Scope().Run(AddEffect());
}

engine::Task<> LaserSampleSkillAction::AddEffect() {
    SkillActionBase::OnInitialize();
    SwapResource();
    if (!SkillData || !SkillData->SkillResConfig) co_return;
    BattleManager& battle = BattleManager::Instance();
    const Quaternion alongLane = Quaternion::AngleAxis(90, Vector3::Up());
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    if (!attacker) co_return;
    // Made at zero scale, so the beam has no size until OnUpdate gives it a length.
    _laserEffect = battle.AddEffect(SkillData->SkillResConfig->skillEffectRes, attacker->GetAttackPoint(),
                                    Vector3::Zero(), alongLane, 1);
    // The wait must not keep the attacker alive, so it is let go here and looked up again
    // afterwards.
    attacker.reset();
    if (!_laserEffect) co_return;
    const bool beamReady = co_await _laserEffect->Ready();
    if (!beamReady) co_return;
    if (!(attacker = AttackerPtr())) co_return;
    if (engine::Transform* node = _laserEffect->EffectTransform()) node->SetParent(attacker->UnitTransform.Get(), true);
    attacker.reset();

    // Parked at x = -100 until OnUpdate moves it to the beam's end.
    _laserHitEffect = battle.AddEffect(SkillData->SkillResConfig->skillHitRes, Vector3(-100, 0, 0), Vector3::One(),
                                       Quaternion::AngleAxis(-90, Vector3::Up()), 1);
    if (!_laserHitEffect) co_return;
    const bool hitReady = co_await _laserHitEffect->Ready();
    if (!hitReady) co_return;
    if (!(attacker = AttackerPtr())) co_return;
    engine::Transform* unitNode = attacker->UnitTransform.Get();
    if (!unitNode) co_return;
    if (engine::Transform* node = _laserHitEffect->EffectTransform()) node->SetParent(unitNode, true);

    engine::GameObject* go = engine::GameObject::Create("laserCollider");
    engine::BoxCollider* box = go->AddComponent<engine::BoxCollider>();
    // Stored at once so that OnDispose can destroy the node. No wait follows, so no step sees the
    // box half set up.
    _collider = box;
    engine::Transform* node = go->transform();
    node->SetParent(unitNode, false);
    node->SetLocalScale(Vector3(0.5f, 0.5f, 12));
    node->SetPosition(attacker->GetAttackPoint());
    node->SetRotation(alongLane);
    // The centre at 0.5 times the length scale of 12 lies 6 ahead of the node, so the box begins
    // at the attack point and not half behind it.
    box->SetCenter(Vector3(0, 0, 0.5f));
}

// Part of the fighter's step: no allocation once the lists have room.
void LaserSampleSkillAction::OnUpdate(float deltaTime) {
    SkillActionBase::OnUpdate(deltaTime);
    if (!Enabled() || !_collider.Alive()) return;
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    if (!attacker) return;
    if (!BattleManager::Instance().FindColliderMonsters(_collider.Get(), m_touching)) return;
    _targets.clear();
    const float through = G(AttributeType::LaserThrough);
    const Vector3 from = attacker->GetAttackPoint();
    // Starting at 11 also sets the reach: a plain monster 11.5 away gives 10.7 and is hit, one
    // 11.9 away gives 11.1 and is not, though the box can touch it.
    float length = kBeamLength;
    FighterUnit* nearest = nullptr;
    for (FighterUnit* monster : m_touching) {
        if (through > 0) {
            _targets.push_back(std::static_pointer_cast<FighterUnit>(monster->shared_from_this()));
            continue;
        }
        const FighterDataBase* data = monster->FighterData();
        const float d = BeamLength(Vector3::Distance(from, monster->GetNearestHitPoint(from)), data ? data->CfgId : 0);
        // Compares beam lengths, not distances: a kLongReachMonster at 6 gives 3.5 and beats a
        // plain one at 5 with 4.2.
        if (d < length) {
            length = d;
            nearest = monster;
        }
    }
    m_touching.clear();
    if (through == 0 && nearest) _targets.push_back(std::static_pointer_cast<FighterUnit>(nearest->shared_from_this()));
    m_length = length;
    // The held effects last as long as the cast, not the battle's ten seconds of an effect's life.
    if (_laserEffect && _laserEffect->IsValid()) {
        _laserEffect->Refresh();
        if (engine::Transform* node = _laserEffect->EffectTransform()) node->SetLocalScale(Vector3(1, 1, length));
    }
    if (_laserHitEffect && _laserHitEffect->IsValid()) {
        _laserHitEffect->Refresh();
        _laserHitEffect->SetPosition(from + Vector3(length, 0, 0));
    }
}

void LaserSampleSkillAction::OnDamageTrigger() {
    SkillActionBase::OnDamageTrigger();
    for (size_t i = 0; i < _targets.size(); ++i) {
        // The lock keeps the target alive while it is being hit.
        std::shared_ptr<FighterUnit> target = _targets[i].lock();
        if (target && !target->IsDeath()) DoSkillDamage(target.get());
    }
}

void LaserSampleSkillAction::OnDispose() {
    SkillActionBase::OnDispose();
    BattleManager& battle = BattleManager::Instance();
    if (_laserEffect) battle.RemoveEffect(_laserEffect.get());
    if (_laserHitEffect) battle.RemoveEffect(_laserHitEffect.get());
    _laserEffect.reset();
    _laserHitEffect.reset();
    // The collider sits on its own node, which removing the effects does not cover. The reference
    // is null when the build did not get this far.
    if (engine::BoxCollider* box = _collider.Get()) engine::Destroy(box->gameObject());
    _collider.Reset();
    _targets.clear();
}

}  // namespace Game
