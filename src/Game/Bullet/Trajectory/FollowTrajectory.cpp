/*
 * Chases a weakly held target: each step aims anew, moves, reports the position and rotation, and
 * only then asks the hit test. That order means the new position has been reported before a hit
 * can end the movement. The callbacks come in through InitAction and are released in OnDispose.
 */
#include "Game/Bullet/Trajectory/FollowTrajectory.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

using engine::Vector3;

void FollowTrajectory::InitAction(std::function<void()> moveEnd, std::function<void(Vector3)> updatePos,
                                  std::function<void(engine::Quaternion)> updateRotation,
                                  BulletBase::HitUnitDelegate checkHitUnit, const std::shared_ptr<FighterUnit>& target) {
    // The base gets no rotation callback; this class keeps it and calls it itself.
    TrajectoryBase::InitAction(std::move(moveEnd), std::move(updatePos), nullptr);
    _updateRotation = std::move(updateRotation);
    _checkHitUnit = std::move(checkHitUnit);
    _target = target;
}

void FollowTrajectory::OnUpdate(float deltaTime) {
    std::shared_ptr<FighterUnit> target = _target.lock();
    // Returning here also skips the report and the hit test, so a bullet without a target cannot
    // end its movement by itself.
    if (!target || target->IsDisposed()) return;
    const Vector3 aim = target->GetNearestHitPoint();
    _moveDir = (aim - _curPos).Normalized();
    _moveStep = _moveSpeed * deltaTime;
    _curPos += _moveDir * _moveStep;
    ReportPos(_curPos);
    if (_updateRotation) _updateRotation(engine::Quaternion::LookRotation(_moveDir));
    if (_checkHitUnit && _checkHitUnit(_curPos)) EndMove(_targetPos);
}

void FollowTrajectory::OnDispose() {
    _updateRotation = nullptr;
    _checkHitUnit = nullptr;
    _target.reset();
    TrajectoryBase::OnDispose();
}

}  // namespace Game
