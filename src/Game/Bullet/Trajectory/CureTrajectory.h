// A precomputed curve played point by point (a healing bolt): at the start, 25 points of the
// quadratic Bezier curve from the start through MiddlePos to the target (t = i / 25) and the target
// itself. Every step in which more than 0.02 s has gathered reports the next point (at most one a
// step; the speed is not used). After the last point the end callback runs once and the movement
// stops there: stepped again, it reports nothing more.
#pragma once

#include <array>
#include <cstdint>

#include "Game/Bullet/Trajectory/TrajectoryBase.h"

namespace Game {

class CureTrajectory : public TrajectoryBase {
public:
    static constexpr int32_t kCurvePoints = 25;

    engine::Vector3 MiddlePos;

    void OnUpdate(float deltaTime) override;
    int32_t PointCount() const { return static_cast<int32_t>(_lstPathPoints.size()); }
    engine::Vector3 Point(int32_t index) const { return _lstPathPoints[static_cast<size_t>(index)]; }

protected:
    void OnStart() override;

private:
    std::array<engine::Vector3, kCurvePoints + 1> _lstPathPoints{};  // fixed room: no list per flight
    float _intervalTime = 0.02f;
    float _pastTime = 0;
    int32_t _indexPoint = 1;
};

}  // namespace Game
