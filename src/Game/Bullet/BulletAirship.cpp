/*
 * Flies an airship in a straight line and simulates its bombs itself. Each step moves the airship,
 * starts a drop if one is due, then lowers the bombs and resolves landings. A drop is a routine
 * that adds its bomb to the same list once the effect has loaded; parking and disposal empty that
 * list.
 */
#include "Game/Bullet/BulletAirship.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "engine/Routines/Routines.h"

namespace Game {

using engine::Vector3;

void BulletAirship::OnAddToStage() {
    ConnectTrajectory(m_linear);
    SetTrajectory(&m_linear);
    const SkillDef* def = m_bulletData && m_bulletData->SkillData ? m_bulletData->SkillData->Def : nullptr;
    _bulletSpeed = def ? def->BulletSpeed : 0;
    _bulletTime = 0;
    _bulletInterval = S(AttributeType::AirShipBulletInterval) + kIntervalAdd;
    // The base starts the flight, so the trajectory must be set by now.
    BulletBase::OnAddToStage();
    BattleManager::Instance().PlaySound(kTakeOffSound, false, false);
}

Vector3 BulletAirship::GetTargetPos() {
    const Vector3 pos = Pos();
    const Vector3 dir = m_bulletData ? (m_bulletData->TargetPos - pos).Normalized() : Vector3::Zero();
    return {pos.x + dir.x * kFlight, pos.y, pos.z + dir.z * kFlight};
}

// Every step of an airship: the bombs in a list that keeps its room; a drop starts one routine.
void BulletAirship::OnUpdate(float deltaTime) {
    BulletBase::OnUpdate(deltaTime);
    if (!m_bulletData) return;
    _bulletTime += deltaTime;
    if (_bulletTime > _bulletInterval) {
        Scope().Run(AddBullet());
        // The overshoot is dropped, not carried over: with an interval of 1 and steps of 0.4 a
        // bomb falls due every 1.2 seconds.
        _bulletTime = 0;
    }
    BattleManager& battle = BattleManager::Instance();
    for (size_t i = 0; i < _bullets.size() && m_bulletData;) {
        BaseLib::Effect* bomb = _bullets[i].first.get();
        float& h = _bullets[i].second;
        bomb->Refresh();
        engine::Transform* node = bomb->EffectTransform();
        if (node) {
            Vector3 p = node->Position();
            p.y = h;
            node->SetPosition(p);
        }
        // Lowered after the bomb was placed, so an impact happens at the last height shown: 0.3 at
        // speed 10 with a step of 0.05 becomes -0.2, and the hit is made at y 0.3.
        h -= _bulletSpeed * deltaTime;
        if (h > 0 && node) {
            ++i;
            continue;
        }
        const Vector3 p = node ? node->Position() : Pos();
        // The local pointer keeps the effect alive for RemoveEffect once its entry is erased; h
        // must not be used after that. The next bomb slides into place i, so i does not advance.
        std::shared_ptr<BaseLib::Effect> landed = std::move(_bullets[i].first);
        _bullets.erase(_bullets.begin() + static_cast<std::ptrdiff_t>(i));
        battle.RemoveEffect(landed.get());
        if (!node) continue;  // its object went away: no impact
        if (m_bulletData->SkillData && m_bulletData->SkillData->SkillResConfig)
            battle.AddEffect(m_bulletData->SkillData->SkillResConfig->bulletHitRes, p, Vector3::One(), 1);
        DoBulletDamageAt(p);
        PlayHitAudio();
    }
}

// A routine of the airship's own scope: it ends with the airship.
engine::Task<> BulletAirship::AddBullet() {
    if (!Enabled() || !m_bulletData || !m_bulletData->SkillData || !m_bulletData->SkillData->SkillResConfig) co_return;
    BattleManager& battle = BattleManager::Instance();
    std::shared_ptr<BaseLib::Effect> bomb = battle.AddEffect(m_bulletData->SkillData->SkillResConfig->skillHitRes,
                                                             Pos() + Vector3::Up(), Vector3::One(), 1);
    if (!bomb) co_return;
    if (!co_await bomb->Ready()) co_return;
    if (engine::GameObject* go = bomb->EffectObject()) go->SetActive(false);
    bomb->SetRotation(engine::Quaternion::LookRotation(Vector3(0, -1, 0)));
    _bullets.emplace_back(bomb, Pos().y);
    co_await engine::DelayMs(kShowMilliseconds);
    // The bomb has been falling during the delay and may have landed and been removed by now.
    if (bomb->IsValid() && !bomb->IsDisposed())
        if (engine::GameObject* go = bomb->EffectObject()) go->SetActive(true);
}

void BulletAirship::DropBombs() {
    BattleManager& battle = BattleManager::Instance();
    for (auto& [bomb, height] : _bullets) battle.RemoveEffect(bomb.get());
    _bullets.clear();
}

void BulletAirship::OnPark() {
    // A parked airship can be revived; bombs left in the list would go on falling in its next
    // flight.
    DropBombs();
    BulletBase::OnPark();
}

void BulletAirship::OnDispose() {
    BulletBase::OnDispose();
    DropBombs();
}

}  // namespace Game
