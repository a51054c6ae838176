#include "Game/Bullet/Trajectory/NavalMineTrajectory.h"

#include <cmath>

#include "Game/Manager/BattleManager.h"

namespace Game {

using engine::Vector3;

float NavalMineTrajectory::EaseOut(float t, int32_t times) {
    for (int32_t i = 0; i < times; ++i) t = std::sin(t * engine::kPi * 0.5f);
    return t;
}

void NavalMineTrajectory::OnStart() {
    _startPos = _curPos;
    _time = 0;
    // A zero speed would never arrive: the mine is at its point at once.
    _totalTime = _moveSpeed > 0 ? Vector3::Distance(_startPos, _targetPos) / _moveSpeed : 0;
    const float r = BattleManager::Instance().Random().Range(0.1f, 0.2f);
    _range = r > 0.15f ? -r : r;
}

// Part of every naval mine's step: arithmetic only.
void NavalMineTrajectory::OnUpdate(float deltaTime) {
    _time += deltaTime;
    if (_time <= _totalTime) {
        const float t = engine::math::Clamp01(EaseOut(_time / _totalTime, 2));
        _curPos = _startPos + (_targetPos - _startPos) * t;
    } else {
        // On the point, also when the slide's last step fell just short of its time.
        _curPos.x = _targetPos.x;
        _curPos.y = _targetPos.y;
        _curPos.z = _startPos.z + std::sin(_totalTime - _time) * _range;
    }
    ReportPos(_curPos);
}

}  // namespace Game
