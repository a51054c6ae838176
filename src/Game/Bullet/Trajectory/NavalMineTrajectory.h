// Slide out, then bob: the mine eases out from its start to its point in distance / speed seconds
// (EaseOut applied twice, so it arrives gently and exactly on the point at that time), then bobs in
// height: z = start z + sin(total - elapsed) x range, x and y kept. The bob's amplitude is drawn
// from the battle's generator at the start: r uniform in [0.1, 0.2], range = -r when r > 0.15,
// else r. It never ends by itself (the mine explodes or its lifetime ends).
#pragma once

#include "Game/Bullet/Trajectory/TrajectoryBase.h"

namespace Game {

class NavalMineTrajectory : public TrajectoryBase {
public:
    // t, `times` times replaced by sin(t x pi / 2).
    static float EaseOut(float t, int32_t times);

    void OnUpdate(float deltaTime) override;
    float TotalTime() const { return _totalTime; }
    float Range() const { return _range; }

protected:
    void OnStart() override;

private:
    float _time = 0;
    float _totalTime = 0;
    float _range = 0;
    engine::Vector3 _startPos;
};

}  // namespace Game
