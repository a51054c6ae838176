#include "Game/Bullet/Trajectory/SkyTrajectory.h"

#include "Game/Manager/BattleManager.h"
#include "engine/Rendering/Camera.h"

namespace Game {

using engine::Vector3;

void SkyTrajectory::Init(float maxHeight) {
    _maxHeight = maxHeight;
    const engine::Camera* camera = BattleManager::Instance().MainCamera();
    _up = camera ? camera->transform()->Up() : kViewUp;
}

void SkyTrajectory::OnStart() {
    _startPos = _curPos;
    _moveSpeed = Vector3::Distance(_startPos, _targetPos) / kFlightTime;
    _timer = 0;
    _flightTime = kFlightTime;
}

Vector3 SkyTrajectory::ControlPoint() const {
    const Vector3 lift = (_up * 0.7f + Vector3::Up() * 0.3f).Normalized();
    return _startPos + (_targetPos - _startPos) * 0.75f + lift * _maxHeight;
}

// Part of every sky bullet's step: arithmetic only.
void SkyTrajectory::OnUpdate(float deltaTime) {
    _timer += deltaTime;
    const float t = engine::math::Clamp01(_timer / _flightTime);
    const float u = 1 - t;
    _curPos = _startPos * (u * u) + ControlPoint() * (2 * t * u) + _targetPos * (t * t);
    ReportPos(_curPos);
    // Within the skill timer's tolerance: 30 steps of 0.02 s are the 0.6 s, whatever the float sum.
    if (_timer >= _flightTime - 0.0001f) EndMove(_targetPos);
}

}  // namespace Game
