// An arc of fixed duration onto a point: every flight takes 0.6 s, whatever the distance and the
// bullet speed. The path is a quadratic Bezier curve whose control point lies three quarters of the
// way along, lifted by the maximum height along a blend of the camera's up (0.7) and the world's up
// (0.3). The camera's up is read when the trajectory is set up (constructor or Init): the battle's
// main camera's, or, when the battle has none (headless), the up of the battle's view, +z (the
// height in the lane). Sky bullets lift 1.5, mines 2.5.
#pragma once

#include "Game/Bullet/Trajectory/TrajectoryBase.h"

namespace Game {

class SkyTrajectory : public TrajectoryBase {
public:
    static constexpr float kFlightTime = 0.6f;
    static constexpr engine::Vector3 kViewUp = engine::Vector3::Forward();

    explicit SkyTrajectory(float maxHeight = 1.5f) { Init(maxHeight); }
    // Sets the height and reads the camera's up again (for a trajectory object used anew).
    void Init(float maxHeight);

    void OnUpdate(float deltaTime) override;
    engine::Vector3 Up() const { return _up; }
    float MaxHeight() const { return _maxHeight; }
    // The lifted control point of the current flight.
    engine::Vector3 ControlPoint() const;

protected:
    void OnStart() override;

private:
    engine::Vector3 _startPos;
    float _timer = 0;
    float _flightTime = kFlightTime;
    float _maxHeight = 0;
    engine::Vector3 _up = kViewUp;
};

}  // namespace Game
