#include "Game/Bullet/Trajectory/TargetPosLinearTrajectory.h"

namespace Game {

void TargetPosLinearTrajectory::OnStart() { _moveDir = StartDir(); }

// Part of every bullet's step: arithmetic only.
void TargetPosLinearTrajectory::OnUpdate(float deltaTime) { Step(deltaTime); }

}  // namespace Game
