#include "Game/Bullet/BulletTornado.h"

#include "Game/Common/BattleWaits.h"
#include "Game/Manager/BattleManager.h"
#include "engine/Routines/Routines.h"

namespace Game {

void BulletTornado::OnAddToStage() {
    _pasue = false;
    BulletNormal::OnAddToStage();
}

void BulletTornado::OnUpdate(float deltaTime) {
    if (_pasue) return;
    BulletNormal::OnUpdate(deltaTime);
}

void BulletTornado::RemoveBullet() {
    if (!m_bulletData || _pasue) return;
    _pasue = true;
    BattleManager::Instance().Scope().Run(RemoveLater(weak_from_this(), m_bulletData->UnitUid));
}

// A routine of the battle's scope (the bullet's own would end with the removal it makes).
engine::Task<> BulletTornado::RemoveLater(std::weak_ptr<UnitBase> self, int64_t uid) {
    co_await engine::DelayMs(kFreezeMilliseconds);
    if (BattleWaits::RunPaused()) co_await BattleWaits::WhilePaused();
    std::shared_ptr<UnitBase> unit = self.lock();
    auto* tornado = dynamic_cast<BulletTornado*>(unit.get());
    // Parked and serving another record meanwhile, it is not this removal's any more.
    if (!tornado || !tornado->m_bulletData || tornado->m_bulletData->UnitUid != uid) co_return;
    tornado->BulletBase::RemoveBullet();
}

void BulletTornado::OnPark() {
    _pasue = false;
    BulletNormal::OnPark();
}

}  // namespace Game
