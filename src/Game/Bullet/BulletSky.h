// The sky bullet of bullet type 4: lobbed onto its target point in a 0.6 s arc (maximum height
// 1.5); it tests no hits in flight and deals by the skill's damage type where it lands (a Point
// skill hits only its target, wherever it stands), then is removed.
#pragma once

#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/SkyTrajectory.h"

namespace Game {

class BulletSky : public BulletBase {
public:
    static constexpr float kMaxHeight = 1.5f;

    void OnAddToStage() override;
    void OnBulletMoveEnd() override;

private:
    SkyTrajectory m_sky{kMaxHeight};
};

}  // namespace Game
