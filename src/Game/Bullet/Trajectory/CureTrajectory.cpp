/*
 * Computes the whole curve at the start, then plays it back by index, so a target that moves later
 * does not bend it.
 */
#include "Game/Bullet/Trajectory/CureTrajectory.h"

namespace Game {

using engine::Vector3;

void CureTrajectory::OnStart() {
    for (int32_t i = 0; i < kCurvePoints; ++i) {
        const float t = static_cast<float>(i) / kCurvePoints;
        _lstPathPoints[static_cast<size_t>(i)] =
            Vector3::Lerp(Vector3::Lerp(_curPos, MiddlePos, t), Vector3::Lerp(MiddlePos, _targetPos, t), t);
    }
    _lstPathPoints[kCurvePoints] = _targetPos;
    _pastTime = 0;
    // Point 0 is the start, where the bolt already is.
    _indexPoint = 1;
}

void CureTrajectory::OnUpdate(float deltaTime) {
    _pastTime += deltaTime;
    if (_pastTime <= _intervalTime) return;
    // The surplus is dropped, not carried over: at steps of 1/60 s a point comes every second
    // step, so the 25 points take 50 steps.
    _pastTime = 0;
    // Past its last point the curve is over: it never reads beyond it.
    if (_indexPoint >= PointCount()) {
        SetEnabled(false);
        return;
    }
    _curPos = _lstPathPoints[static_cast<size_t>(_indexPoint)];
    ReportPos(_curPos);
    _indexPoint += 1;
    if (_indexPoint >= PointCount()) FinishMove();
}

}  // namespace Game
