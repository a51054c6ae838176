#include "Game/Bullet/BulletLava.h"

#include "BaseLib/Utils/Logger.h"
#include "Game/Data/DamageEntry.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"
#include "Game/Unit/Monster.h"

namespace Game {

using engine::Vector3;

void BulletLava::OnAddToStage() {
    _hasHit = false;
    m_burning = false;
    _damageTime = 0;
    m_roll.SetKeepJump(false);
    m_roll.SetHeight(BattleManager::Instance().Random().Range(0.8f, 1.2f));
    m_roll.GroundHitAction = [this] { OnGroundHit(); };
    m_roll.InitAction([this] { OnGroundHit(); }, this);
    SetTrajectory(&m_roll);
    _fireTime = GetBulletTime();
    BulletBase::OnAddToStage();
}

bool BulletLava::CheckBulletHit(Vector3 pos) {
    if (!m_bulletData || _hasHit) return true;
    Monster* m = BattleManager::Instance().FindNearestMonster(pos, BulletRadius, RangeType::Circle, _attackIgnoredList, true);
    if (!m) return false;
    const bool shielded = m->HasShield();
    DoBulletDamage(m, nullptr);
    if (shielded)
        RemoveBullet();
    else
        OnGroundHit();
    return false;
}

void BulletLava::OnGroundHit() {
    if (_hasHit || !m_bulletData) return;
    _hasHit = true;
    m_roll.SetEnabled(false);
    if (engine::GameObject* model = ModelObject.Get()) model->SetActive(false);
    Scope().Run(Burst());
}

// A routine of the ball's own scope: it ends with the ball.
engine::Task<> BulletLava::Burst() {
    const std::string* name =
        m_bulletData->SkillData && m_bulletData->SkillData->SkillResConfig ? &m_bulletData->SkillData->SkillResConfig->skillHitRes : nullptr;
    const float r = S(AttributeType::DamageRadiusRate);
    const Vector3 at(Pos().x, 0, kPatchZ);
    BattleManager& battle = BattleManager::Instance();
    std::shared_ptr<BaseLib::Effect> effect =
        name ? battle.AddEffect(*name, at, Vector3::One() * (1 + r), engine::Quaternion::Identity(), 1) : nullptr;
    _fireEffect = effect;
    bool ready = false;
    if (effect) ready = co_await effect->Ready();
    if (!ready) {
        // Hidden and harmless, the ball would stay listed for the rest of the battle.
        BaseLib::Logger::LogMagenta("BulletLava.OnGroundHit() => the fire patch did not load; the ball is removed");
        RemoveBullet();
        co_return;
    }
    if (engine::GameObject* patch = effect->EffectObject())
        _collider = patch->GetComponentInChildren<engine::Collider>(true);
    m_burning = true;
}

void BulletLava::OnUpdate(float deltaTime) {
    BulletBase::OnUpdate(deltaTime);
    if (!m_bulletData || !m_burning) return;
    // A patch gone before its time (its own 10 s of life ran out): the hidden ball goes with it.
    if (!_fireEffect || !_fireEffect->IsValid()) {
        RemoveBullet();
        return;
    }
    _fireTime -= deltaTime;
    if (_fireTime < 0) {
        RemoveBullet();
        return;
    }
    CheckDamage(deltaTime);
}

// Every step of a burning patch: one bounds test per monster into a buffer that keeps its room.
void BulletLava::CheckDamage(float deltaTime) {
    if (!m_bulletData) return;
    _damageTime += deltaTime;
    // Within a step's rounding: ten steps of 0.02 s are the 0.2 s, whatever the float sum.
    if (_damageTime <= kDamageInterval - 0.0001f) return;
    _damageTime -= kDamageInterval;
    const engine::Collider* collider = _collider.Get();
    if (!collider) return;
    BattleManager::Instance().FindColliderMonsters(collider, m_victims);
    if (m_victims.empty()) return;
    DamageEntry entry(m_bulletData->SkillData.get());
    std::shared_ptr<FighterUnit> attacker = AttackerPtr();
    const FighterDataBase* data = attacker ? attacker->FighterData() : nullptr;
    if (m_victims.size() > 1 && data && data->GetAttribute(AttributeType::LavaCritical) > 0) entry.ExtraCriticalRate = 1;
    for (size_t i = m_victims.size(); i-- > 0;) DoBulletDamage(m_victims[i], &entry);
}

void BulletLava::DropPatch() {
    if (_fireEffect) BattleManager::Instance().RemoveEffect(_fireEffect.get());
    _fireEffect.reset();
    _collider = nullptr;
    m_burning = false;
}

void BulletLava::OnPark() {
    DropPatch();
    BulletBase::OnPark();
}

void BulletLava::OnDispose() {
    BulletBase::OnDispose();
    DropPatch();
}

}  // namespace Game
