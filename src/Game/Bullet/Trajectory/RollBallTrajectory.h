// Rolling and bouncing towards a point, never ending by itself (the bullet's lifetime or hit rule
// ends it): each step moves speed x dt along the start direction, and the height (z) moves by
// sqrt(|top - z| x 24) x dt up or down, so the ball slows towards its top and speeds up as it falls.
// The first top is the start height plus the initial height (SetHeight). At the ground (z <= -0.3)
// a falling ball turns up again: with keep-jump the next top is 0.7 times the last (tops 1, 0.7,
// 0.49, ... from z 0 with initial height 1); without, GroundHitAction runs once and the ball rolls
// on along z -0.3 (it does not bob at the ground, which would land it again and again).
#pragma once

#include <functional>

#include "Game/Bullet/Trajectory/TrajectoryBase.h"

namespace Game {

class RollBallTrajectory : public TrajectoryBase {
public:
    static constexpr float kGround = -0.3f;
    static constexpr float kBounce = 0.7f;
    static constexpr float kFall = 24;

    std::function<void()> GroundHitAction;

    explicit RollBallTrajectory(bool keepJump = false) : _keepJump(keepJump) {}
    void SetKeepJump(bool keepJump) { _keepJump = keepJump; }
    void SetHeight(float height) { _initHeight = height; }

    void OnUpdate(float deltaTime) override;
    void OnDispose() override;
    float Height() const { return _height; }
    bool IsUp() const { return _isUp; }

protected:
    void OnStart() override;

private:
    float _height = 0;
    float _moveStep = 0;
    float _initHeight = 0;
    bool _isUp = true;
    bool _keepJump = false;
    bool m_rolling = false;  // landed without keep-jump: on the ground for good
};

}  // namespace Game
