// The cast of bullet type 2: n = BulletSalvoNum + 1 parallel bullets BulletSpace apart, across the
// line to the target (or along the attacker's side without one); a width-range hero fires from the
// target point's height. A double volley follows on the skill's AttackDoubleRate, 100 ms later
// (skill 1004: after its damage interval, with a muzzle effect).
#pragma once

#include "Game/Skill/BulletSkillActionBase.h"

namespace Game {

class BulletSalvoAction : public BulletSkillActionBase {
public:
    using BulletSkillActionBase::BulletSkillActionBase;

    void OnCreateBullet() override;
    void AddBullet(engine::Vector3 targetPos) override;
};

}  // namespace Game
