/*
 * Sets up the arc before the base stage entry, then plays the effect and deals damage before
 * removal.
 */
#include "Game/Bullet/BulletSky.h"

namespace Game {

void BulletSky::OnAddToStage() {
    m_sky.Init(kMaxHeight);
    ConnectTrajectory(m_sky);
    SetTrajectory(&m_sky);
    BulletBase::OnAddToStage();
}

void BulletSky::OnBulletMoveEnd() {
    PlayHitEffect();
    DoBulletDamageAt(Pos());
    RemoveBullet();
}

}  // namespace Game
