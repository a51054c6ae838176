// An orbit of radius 1.5 around the start point (the gear): the angle starts towards the target
// (atan2 in the x-z plane) and advances speed x dt / (2 pi x 1.5) radians a step (speed 3 pi: one
// radian a second). Each step reports the point on the orbit, the ending one too; the movement ends
// once its time (SetTime) has run out, at the target. The centre (CurPos) never moves.
#pragma once

#include "Game/Bullet/Trajectory/TrajectoryBase.h"

namespace Game {

class CircleTrajectory : public TrajectoryBase {
public:
    static constexpr float Radius = 1.5f;

    void SetTime(float time) { _endTime = time; }
    void OnUpdate(float deltaTime) override;
    float Theta() const { return _theta; }

protected:
    void OnStart() override;

private:
    float _moveStep = 0;
    float _c = 0;
    float _endTime = 0;
    float _theta = 0;
};

}  // namespace Game
