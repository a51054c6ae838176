// A straight flight at constant speed to a fixed point: normal bullets and their kinds, ping-pong
// bullets, the airship and the axe's return. Each step moves speed x dt along the start direction;
// the step in which the point is no farther than that step ends the movement exactly on the point
// (so it may end up to one step early). A point equal to the start ends in the first step.
#pragma once

#include "Game/Bullet/Trajectory/TrajectoryBase.h"

namespace Game {

class TargetPosLinearTrajectory : public TrajectoryBase {
public:
    void OnUpdate(float deltaTime) override;
    // OnUpdate itself, for an owner that knows its trajectory is exactly this class (the bullets'
    // step calls it without the virtual dispatch). Arithmetic only.
    void Step(float deltaTime) {
        Step(deltaTime, [this](engine::Vector3 pos) { ReportPos(pos); });
    }
    // The same, the new position going to `report` in place of the position callback: for the
    // unit the positions go to (PosUnit), which knows a quicker way to take them.
    template <typename Report>
    [[gnu::always_inline]] void Step(float deltaTime, Report&& report) {
        _moveStep = _moveSpeed * deltaTime;
        _curPos += _moveDir * _moveStep;
        report(_curPos);
        if (engine::Vector3::Distance(_curPos, _targetPos) <= _moveStep) EndMove(_targetPos);
    }

protected:
    void OnStart() override;

private:
    float _moveStep = 0;
};

}  // namespace Game
