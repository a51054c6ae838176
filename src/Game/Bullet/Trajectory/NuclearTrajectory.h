// Up and away, then down onto the target (the nuclear missile), at constant speed:
//   - first leg: from the start towards start + (0, 10, 20);
//   - there the second leg begins at the target's live position (GetTargetPosHandler, asked once,
//     at that moment) + (0, 10, 20) and flies down onto that position;
//   - the movement ends at the destination given at the start, where the bullet deals its damage.
// Each step also reports the look rotation of the direction of travel when a rotation callback is
// set. A leg ends in the step in which its end is no farther than the step.
#pragma once

#include <functional>

#include "Game/Bullet/Trajectory/TrajectoryBase.h"

namespace Game {

class NuclearTrajectory : public TrajectoryBase {
public:
    static constexpr float H = 10;

    // Where the target stands now; none: the destination given at the start.
    std::function<engine::Vector3()> GetTargetPosHandler;

    void OnUpdate(float deltaTime) override;
    void OnDispose() override;
    bool IsFirst() const { return _isFirst; }
    engine::Vector3 SecondLegStart() const { return _startPos2; }
    engine::Vector3 SecondLegEnd() const { return _endPos2; }

protected:
    void OnStart() override;

private:
    static engine::Vector3 Rise() { return (engine::Vector3::Up() + engine::Vector3::Forward() * 2) * H; }

    float _moveStep = 0;
    engine::Vector3 _startPos1;
    engine::Vector3 _endPos1;
    engine::Vector3 _startPos2;
    engine::Vector3 _endPos2;
    bool _isFirst = true;
};

}  // namespace Game
