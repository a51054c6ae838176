// Homing on a fighter: each step turns towards the target's nearest hit point and moves speed x dt
// that way, reporting the position and (with a rotation callback) the look rotation of the
// direction; the movement ends at the destination given at the start as soon as the bullet's hit
// test answers true at the new position. Without a target, or once it is gone, it stands still.
#pragma once

#include <memory>

#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/TrajectoryBase.h"

namespace Game {

class FighterUnit;

class FollowTrajectory : public TrajectoryBase {
public:
    using TrajectoryBase::InitAction;
    // The base's callbacks without a rotation one; the rotation goes to `updateRotation`.
    void InitAction(std::function<void()> moveEnd, std::function<void(engine::Vector3)> updatePos,
                    std::function<void(engine::Quaternion)> updateRotation, BulletBase::HitUnitDelegate checkHitUnit,
                    const std::shared_ptr<FighterUnit>& target);

    void OnUpdate(float deltaTime) override;
    void OnDispose() override;

private:
    std::function<void(engine::Quaternion)> _updateRotation;
    std::weak_ptr<FighterUnit> _target;
    BulletBase::HitUnitDelegate _checkHitUnit;
    float _moveStep = 0;
};

}  // namespace Game
