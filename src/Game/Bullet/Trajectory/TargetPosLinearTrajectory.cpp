#include "Game/Bullet/Trajectory/TargetPosLinearTrajectory.h"

namespace Game {

void TargetPosLinearTrajectory::OnStart() { _moveDir = StartDir(); }

// Part of every bullet's step: arithmetic only.
void TargetPosLinearTrajectory::OnUpdate(float deltaTime) {
    _moveStep = _moveSpeed * deltaTime;
    _curPos += _moveDir * _moveStep;
    ReportPos(_curPos);
    if (engine::Vector3::Distance(_curPos, _targetPos) <= _moveStep) EndMove(_targetPos);
}

}  // namespace Game
