// The mine: lobbed in a 0.6 s arc (top 2.5) onto a random point within 0.2 of its target point, it
// lies there for 30 s plus the skill's MineExtraTime and explodes at the first monster in contact
// with that point, or when its time is up in any case: the skill's damage there (by its damage
// type), the hit effect (bulletHitRes, scaled by the damage radius) for 0.1 s of battle time, then
// the mine is removed. In flight it hits nothing.
#pragma once

#include "Game/Bullet/BulletBase.h"
#include "Game/Bullet/Trajectory/SkyTrajectory.h"

namespace Game {

class BulletMine : public BulletBase {
public:
    static constexpr float kMaxHeight = 2.5f;
    static constexpr float kSpread = 0.2f;
    static constexpr float kLieTime = 30;
    static constexpr float kBoomTime = 0.1f;

    void OnAddToStage() override;
    void OnUpdate(float deltaTime) override;
    engine::Vector3 GetTargetPos() override;
    void OnBulletMoveEnd() override;

    bool Landed() const { return _moveEnd; }
    bool Exploding() const { return _waitBoom; }
    float MineTime() const { return _mineTime; }

private:
    engine::Task<> DoMineDamage();

    SkyTrajectory m_sky{kMaxHeight};
    bool _moveEnd = false;
    engine::Vector3 _targetPos;
    float _mineTime = 0;
    bool _waitBoom = false;
};

}  // namespace Game
