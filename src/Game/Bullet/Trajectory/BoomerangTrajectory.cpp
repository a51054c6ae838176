/*
 * Fixes the ellipse once at the start, then turns elapsed time into an eased angle and the angle
 * into a position. Each position is computed afresh from the centre, so no rounding error gathers
 * over the flight.
 */
#include "Game/Bullet/Trajectory/BoomerangTrajectory.h"

#include <algorithm>
#include <cmath>

namespace Game {

using engine::Vector3;
using engine::kPi;

float BoomerangTrajectory::EaseOutIn(float t) {
    if (t < 0.5f) return 0.5f * std::sin(kPi * t);
    return 0.5f * (1 - std::sin(kPi * (1 - t))) + 0.5f;
}

void BoomerangTrajectory::OnStart() {
    _startPos = _curPos;
    _travelTime = _moveSpeed > 0 ? kTravel / _moveSpeed : 0;
    _center = (_startPos + _targetPos) / 2;
    _longAxisLength = Vector3::Distance(_startPos, _targetPos) / 2;
    _longAxisDir = (_targetPos - _startPos).Normalized();
    _shortAxisDir = Vector3::Cross(_longAxisDir, Vector3::Up()).Normalized();
    _shortAxisLength = 1;
    _elapsedTime = 0;
}

// Part of every boomerang's step: arithmetic only.
void BoomerangTrajectory::OnUpdate(float deltaTime) {
    _elapsedTime += deltaTime;
    if (_elapsedTime > _travelTime) {
        EndMove(_startPos);
        return;
    }
    float t = _elapsedTime / _travelTime;
    if (_isMoveFlip) t = 1 - t;
    const float e = EaseOutIn(t);
    // At pi the cosine is -1, which is the start point; e = 0.5 gives 2 pi, the target, and e = 1
    // gives 3 pi, the start again.
    const float angle = e < 0 ? kPi : std::min(e, 1.0f) * 2 * kPi + kPi;
    _curPos = _center + _longAxisDir * (_longAxisLength * std::cos(angle)) +
              _shortAxisDir * (_shortAxisLength * std::sin(angle));
    ReportPos(_curPos);
}

}  // namespace Game
