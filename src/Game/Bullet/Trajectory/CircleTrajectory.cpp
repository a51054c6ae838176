#include "Game/Bullet/Trajectory/CircleTrajectory.h"

#include <cmath>

namespace Game {

using engine::Vector3;

void CircleTrajectory::OnStart() {
    _c = 9.424778f;  // 2 pi x Radius
    _theta = std::atan2(_targetPos.z - _curPos.z, _targetPos.x - _curPos.x);
}

// Part of every gear's step: arithmetic only.
void CircleTrajectory::OnUpdate(float deltaTime) {
    _endTime -= deltaTime;
    _moveStep = _moveSpeed * deltaTime;
    _theta += _moveStep / _c;
    const Vector3 onOrbit(_curPos.x + Radius * std::cos(_theta), _curPos.y, _curPos.z + Radius * std::sin(_theta));
    if (_endTime < 0) {
        // The end callback comes with the target; the orbit point is the position it leaves.
        const Vector3 centre = _curPos;
        EndMove(_targetPos);
        if (!Enabled()) _curPos = centre;
    }
    ReportPos(onOrbit);
}

}  // namespace Game
