/*
 * Steers a missile through callbacks: the trajectory sets position and rotation, asks GetTargetPos
 * for its aim and reports its end to OnBulletMoveEnd, which deals the damage.
 */
#include "Game/Bullet/BulletNuclear.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

using engine::Vector3;

void BulletNuclear::OnAddToStage() {
    m_nuclear.InitAction([this] { OnBulletMoveEnd(); }, [this](Vector3 pos) { SetPos(pos); },
                         [this](engine::Quaternion rotation) { SetRotation(rotation); });
    m_nuclear.GetTargetPosHandler = [this] { return GetTargetPos(); };
    SetTrajectory(&m_nuclear);
    BulletBase::OnAddToStage();
}

Vector3 BulletNuclear::GetTargetPos() {
    if (!m_bulletData) return Vector3::Zero();
    // The target is held weakly, so it is locked and checked at each call before its position is
    // read.
    std::shared_ptr<FighterUnit> target = m_bulletData->Target.lock();
    if (target && !target->IsDisposed() && !target->IsDeath()) return target->Pos();
    return m_bulletData->TargetPos;
}

void BulletNuclear::OnBulletMoveEnd() {
    PlayHitEffect();
    DoBulletDamageAt(Pos());
    RemoveBullet();
}

// Clearing the pointer makes a second call harmless, so parking and disposal can both come here.
void BulletNuclear::DropSkillEffect() {
    if (_skillEffect) _skillEffect->Dispose();
    _skillEffect.reset();
}

void BulletNuclear::OnPark() {
    DropSkillEffect();
    BulletBase::OnPark();
}

void BulletNuclear::OnDispose() {
    BulletBase::OnDispose();
    DropSkillEffect();
}

}  // namespace Game
