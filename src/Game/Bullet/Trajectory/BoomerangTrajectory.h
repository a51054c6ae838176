// Out and back on an ellipse (the boomerang): the long axis joins the start and the target, the
// short axis (half-length 1) lies across it in the ground plane. The flight takes 24 / speed
// seconds: it leaves the start, passes the target at half time on one side of the line and comes
// back along the other side (SetMoveDir(true) runs the other way round), easing fast-slow-fast
// (EaseOutIn); it ends back on the start point.
//
// The flight advances by the step's dt, the battle's clock like every other movement, so its speed
// does not depend on how engine frames and battle steps interleave. A speed of 0 or less has no
// flight at all: it ends in its first step.
#pragma once

#include "Game/Bullet/Trajectory/TrajectoryBase.h"

namespace Game {

class BoomerangTrajectory : public TrajectoryBase {
public:
    static constexpr float Height = 1;
    static constexpr float kTravel = 24;

    // 0.5 sin(pi t) below 0.5, else 0.5 (1 - sin(pi (1 - t))) + 0.5.
    static float EaseOutIn(float t);

    void SetMoveDir(bool isFlip) { _isMoveFlip = isFlip; }
    void OnUpdate(float deltaTime) override;
    float TravelTime() const { return _travelTime; }

protected:
    void OnStart() override;

private:
    float _travelTime = 0;
    float _longAxisLength = 0;
    float _shortAxisLength = 0;
    float _elapsedTime = 0;
    engine::Vector3 _center;
    engine::Vector3 _longAxisDir;
    engine::Vector3 _shortAxisDir;
    engine::Vector3 _startPos;
    bool _isMoveFlip = false;
};

}  // namespace Game
