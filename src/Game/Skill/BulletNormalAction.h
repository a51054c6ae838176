// The cast of bullet types 1 and 4 to 8: n = BulletSalvoNum + 1 parallel bullets 0.3 apart along the
// attacker's side (each aim optionally turned by up to 20 degrees), aimed at the attack point plus
// (12, 0, 0) when there is no target. After a volley: skill 1005's frenzy (five more volleys) while
// CornFrenzy is on and the hero's battle age modulo 7 is above 5, else a double volley on the
// attacker's AttackDoubleRate.
//
// Replacement attack: with ReplaceAttackNum k > 0 every start counts the attacker's attacks; the
// start that brings the count to a multiple of k + 2 is replaced by a cast of the skill with the
// resource of index ReplaceSkin and its ReplaceSkinAttackRate added to its attack rate (when that
// resource differs): this action ends inside Start and the attacker casts the replacement, which
// counts as an attack too.
#pragma once

#include "Game/Skill/BulletSkillActionBase.h"

namespace Game {

class BulletNormalAction : public BulletSkillActionBase {
public:
    static constexpr float kSpacing = 0.3f;
    static constexpr float kRandomAngle = 20;

    using BulletSkillActionBase::BulletSkillActionBase;

    void OnInitialize() override;
    void OnCreateBullet() override;
    void AddBullet(engine::Vector3 targetPos) override;
};

}  // namespace Game
