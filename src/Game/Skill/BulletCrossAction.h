// A cast of four fans of n = BulletScatterNum + 1 bullets, along -x, +x, +z and -z from the attack
// point, each as long as the distance to the target point and FanAngle wide between bullets; every
// bullet of a fan gets a muzzle effect turned to its fan. A double volley follows on the skill's
// AttackDoubleRate after 100 ms. The factory selects it for no bullet type; content may.
#pragma once

#include <memory>
#include <vector>

#include "Game/Skill/BulletSkillActionBase.h"

namespace Game {

class BulletCrossAction : public BulletSkillActionBase {
public:
    using BulletSkillActionBase::BulletSkillActionBase;

    void OnCreateBullet() override;
    void AddBullet(engine::Vector3 targetPos) override;
    // The cross places its own muzzle effects.
    void AddFireEffect() override {}
    void OnDispose() override;

    void AddCrossDirBullet(float salvoNum, float mid, engine::Vector3 forward, float dis, engine::Vector3 attackPos,
                           float fanAngle, float angle);

private:
    std::vector<std::shared_ptr<BaseLib::Effect>> _skillEffects;
};

}  // namespace Game
