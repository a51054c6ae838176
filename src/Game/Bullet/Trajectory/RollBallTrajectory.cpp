/*
 * Adds a vertical bounce along z to a straight flight towards the target. _isUp picks the
 * direction and _height the current top; a landing either lowers the top for another bounce or
 * switches to rolling for good.
 */
#include "Game/Bullet/Trajectory/RollBallTrajectory.h"

#include <cmath>

namespace Game {

using engine::Vector3;

void RollBallTrajectory::OnStart() {
    _height = _curPos.z + _initHeight;
    _moveDir = (_targetPos - _curPos).Normalized();
    _isUp = true;
    m_rolling = false;
}

// Part of every rolling bullet's step: arithmetic only.
void RollBallTrajectory::OnUpdate(float deltaTime) {
    _moveStep = _moveSpeed * deltaTime;
    _curPos += _moveDir * _moveStep;
    // The direction of flight may have a z part, so a rolling ball is put back on the ground each
    // step.
    if (m_rolling) {
        _curPos.z = kGround;
        ReportPos(_curPos);
        return;
    }
    // The speed grows with the distance from the top: fast near the ground, slow near the turn.
    // The absolute value keeps the root valid when a step overshoots the top.
    const float v = std::sqrt(std::fabs(_height - _curPos.z) * kFall) * deltaTime;
    _curPos += (_isUp ? Vector3::Forward() : Vector3::Back()) * v;
    if (_curPos.z <= kGround) {
        // Only a falling ball lands; one that starts at ground level is still rising and passes.
        if (!_isUp) {
            if (_keepJump) {
                _height *= kBounce;
            } else {
                _height = kGround;
                m_rolling = true;
                _curPos.z = kGround;
                if (GroundHitAction) GroundHitAction();
                // The callback stopped the ball (a burst, a removal): it reports nothing more.
                if (!Enabled()) return;
            }
        }
        _isUp = true;
    }
    if (_curPos.z >= _height && _isUp) _isUp = false;
    ReportPos(_curPos);
}

void RollBallTrajectory::OnDispose() {
    GroundHitAction = nullptr;
    TrajectoryBase::OnDispose();
}

}  // namespace Game
