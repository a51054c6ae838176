#include "Game/Bullet/BulletBoomerang.h"

#include "Game/Data/DamageReport.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Monster.h"

namespace Game {

using engine::Vector3;

void BulletBoomerang::OnAddToStage() {
    ConnectTrajectory(m_boomerang);
    SetTrajectory(&m_boomerang);
    StartFlight();
}

void BulletBoomerang::StartFlight() {
    m_boomerang.SetMoveDir(BattleManager::Instance().Random().Value() > 0.5f);
    BulletBase::OnAddToStage();
}

// Every sample of a boomerang: one contact lookup into a buffer that keeps its room.
bool BulletBoomerang::CheckBulletHit(Vector3 pos) {
    BattleManager::Instance().FindRangeMonsters(pos, BulletRadius, RangeType::Circle, _attackList, m_contacts);
    for (Monster* monster : m_contacts) {
        if (!m_bulletData) break;
        _attackList.push_back(monster);
        const DamageReport* report = DoBulletDamage(monster, nullptr);
        if (report && report->Type == DamageReport::ReportType::Critical) _isCritical = true;
    }
    return false;
}

void BulletBoomerang::OnBulletMoveEnd() {
    if (S(AttributeType::HasCriticalEffect) > 0 && _isCritical && !_hasCriticalEffect) {
        _hasCriticalEffect = true;
        _attackList.clear();
        // From inside the first flight's end callback, which stays connected: it goes on.
        StartFlight();
        return;
    }
    RemoveBullet();
}

void BulletBoomerang::OnPark() {
    _attackList.clear();
    _isCritical = false;
    _hasCriticalEffect = false;
    BulletBase::OnPark();
}

}  // namespace Game
