// The airship: it flies 15 units along its target direction at its own height (a linear flight,
// removed at the end) and hits nothing itself; every AirShipBulletInterval + 1 seconds of battle
// time it drops a bomb (the skill's skillHitRes, from 1 above it), which falls straight down in
// world y at the skill's bullet speed and, once its height is 0 or below, makes the hit effect
// (bulletHitRes; it ends with its own lifetime) and deals the skill's damage where it is (by the
// damage type). A bomb enters the fall once its effect has loaded and shows 50 ms later; a bomb
// whose effect never loads is dropped. Bombs still falling when the airship goes vanish with it,
// harmless.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "BaseLib/Utils/Effect.h"
#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/TargetPosLinearTrajectory.h"

namespace Game {

class BulletAirship : public BulletBase {
public:
    static constexpr float kFlight = 15;
    static constexpr float kIntervalAdd = 1;
    static constexpr int kShowMilliseconds = 50;
    static constexpr const char* kTakeOffSound = "battle/hero_kongting_qifei";

    BulletAirship() { _bullets.reserve(8); }

    void OnAddToStage() override;
    void OnUpdate(float deltaTime) override;
    engine::Vector3 GetTargetPos() override;
    void OnPark() override;
    void OnDispose() override;

    size_t FallingBombs() const { return _bullets.size(); }
    float BulletInterval() const { return _bulletInterval; }

private:
    engine::Task<> AddBullet();
    void DropBombs();

    TargetPosLinearTrajectory m_linear;
    float _bulletTime = 0;
    float _bulletSpeed = 0;
    float _bulletInterval = kIntervalAdd;
    // The falling bombs with their heights, in the order they were dropped.
    std::vector<std::pair<std::shared_ptr<BaseLib::Effect>, float>> _bullets;
};

}  // namespace Game
