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

protected:
    void OnStart() override;

private:
    float _moveStep = 0;
};

}  // namespace Game
