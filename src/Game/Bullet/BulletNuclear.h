// The nuclear missile: up and away, then down onto its target (NuclearTrajectory, with rotations);
// the second leg aims at where the target stands at the end of the first (its target point when the
// target is gone or dead), but the impact - the hit effect and the skill's damage there, by its
// damage type - comes at the destination fixed at launch.
#pragma once

#include <memory>

#include "BaseLib/Utils/Effect.h"
#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/NuclearTrajectory.h"

namespace Game {

class BulletNuclear : public BulletBase {
public:
    void OnAddToStage() override;
    engine::Vector3 GetTargetPos() override;
    void OnBulletMoveEnd() override;
    void OnPark() override;
    void OnDispose() override;
    void AddWarningEffect() {}

    const NuclearTrajectory& Flight() const { return m_nuclear; }

private:
    void DropSkillEffect();

    NuclearTrajectory m_nuclear;
    std::shared_ptr<BaseLib::Effect> _skillEffect;  // nothing in the battle sets it
};

}  // namespace Game
