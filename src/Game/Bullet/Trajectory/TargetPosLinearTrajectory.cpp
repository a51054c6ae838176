#include "Game/Bullet/Trajectory/TargetPosLinearTrajectory.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace Game {

// std::sqrt(s) <= m, mostly without the root. The squares of floats are exact in double: up to m²
// the root is at most m, from the square of the float just above m on it rounds above m; only in
// between does the root itself decide.
bool TargetPosLinearTrajectory::RootAtMost(float s, float m) {
    if (s >= 0 && m >= 0 && m < INFINITY) {
        const double ds = s, dm = m;
        if (ds <= dm * dm) return true;
        const double up = std::bit_cast<float>(std::bit_cast<uint32_t>(m + 0.0f) + 1u);
        if (ds >= up * up) return false;
    }
    return std::sqrt(s) <= m;
}

void TargetPosLinearTrajectory::OnStart() { _moveDir = StartDir(); }

// Part of every bullet's step: arithmetic only.
void TargetPosLinearTrajectory::OnUpdate(float deltaTime) {
    _moveStep = _moveSpeed * deltaTime;
    _curPos += _moveDir * _moveStep;
    ReportPos(_curPos);
    // Vector3::Distance(_curPos, _targetPos) <= _moveStep.
    if (RootAtMost((_curPos - _targetPos).SqrMagnitude(), _moveStep)) EndMove(_targetPos);
}

}  // namespace Game
