#include "Game/Bullet/BulletMine.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"

namespace Game {

using engine::Vector3;

void BulletMine::OnAddToStage() {
    BattleManager& battle = BattleManager::Instance();
    _targetPos = battle.Random().InsideDisc(m_bulletData ? m_bulletData->TargetPos : Vector3::Zero(), kSpread);
    _moveEnd = false;
    _waitBoom = false;
    _mineTime = 0;
    m_sky.Init(kMaxHeight);
    ConnectTrajectory(m_sky);
    SetTrajectory(&m_sky);
    BulletBase::OnAddToStage();
}

Vector3 BulletMine::GetTargetPos() { return _targetPos; }

void BulletMine::OnBulletMoveEnd() {
    // Landed: it moves no more. Stopped rather than disposed: this runs inside the arc's own end
    // callback, which disposal would destroy under it.
    m_sky.SetEnabled(false);
    SetTrajectory(nullptr);
    SetRotation(engine::Quaternion::Identity());
    _moveEnd = true;
    _mineTime = S(AttributeType::MineExtraTime) + kLieTime;
}

void BulletMine::OnUpdate(float deltaTime) {
    if (_waitBoom) return;
    BulletBase::OnUpdate(deltaTime);
    if (!_moveEnd || !m_bulletData) return;
    _mineTime -= deltaTime;
    if (_mineTime >= 0 && !BattleManager::Instance().FindNearestMonster(_targetPos, BulletRadius, RangeType::Circle)) return;
    Scope().Run(DoMineDamage());
}

// A routine of the mine's own scope: its wait counts battle time, so it holds while the run is
// paused, and it ends with the mine.
engine::Task<> BulletMine::DoMineDamage() {
    _waitBoom = true;
    PlayHitAudio();
    DoBulletDamageAt(_targetPos);
    if (!m_bulletData || !m_bulletData->SkillData) co_return;
    BattleManager& battle = BattleManager::Instance();
    const Game::SkillData& skill = *m_bulletData->SkillData;
    std::shared_ptr<BaseLib::Effect> effect =
        skill.SkillResConfig ? battle.AddEffect(skill.SkillResConfig->bulletHitRes, _targetPos, Vector3::One() * skill.DamageRadius, 1)
                             : nullptr;
    co_await battle.Delay(kBoomTime);
    if (effect) battle.RemoveEffect(effect.get());
    RemoveBullet();
}

}  // namespace Game
