// The cast of bullet type 3: always aimed straight ahead (the attack point plus (12, 0, 0)); a fan
// of n = BulletScatterNum + 1 bullets FanAngle apart, the whole fan turned by FanAngleDelta when it
// has more than one bullet. A double volley follows on the skill's AttackDoubleRate after 100 ms.
// BulletGearAction spreads the fan over the full circle (no resource swap).
#pragma once

#include "Game/Skill/BulletSkillActionBase.h"

namespace Game {

class BulletScatterAction : public BulletSkillActionBase {
public:
    using BulletSkillActionBase::BulletSkillActionBase;

    void OnCreateBullet() override;
    void AddBullet(engine::Vector3 targetPos) override;

protected:
    // n bullets from the attack point, each `targetPos`'s distance along the aim direction turned
    // by offset + step x (i - m) degrees.
    void AddFan(engine::Vector3 targetPos, float n, float offset, float step);
};

class BulletGearAction : public BulletScatterAction {
public:
    using BulletScatterAction::BulletScatterAction;

    void OnCreateBullet() override {
        AimDownTheLane(true);
        FireVolley();
    }
    void AddBullet(engine::Vector3 targetPos) override;
};

}  // namespace Game
