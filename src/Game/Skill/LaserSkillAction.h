// The chained laser: main beams from the attacker to its behaviour target and to BulletSalvoNum
// further targets (each searched among the monsters not aimed at yet in this cast, and made the
// attacker's behaviour target), each with its chain beams (LaserSkillUnitAction). The beams appear
// after the burst time of battle time; at every damage trigger each beam damages its line and
// chains, unless the attacker is turning to a new target (LookAtTarget), and a beam whose target
// is gone takes the next one. No skill type selects it; the skill factory's installed choice can.
//
// Main thread only. The step allocates nothing.
#pragma once

#include <memory>
#include <vector>

#include "Game/Skill/LaserSkillUnitAction.h"
#include "Game/Skill/SkillActionBase.h"

namespace Game {

class LaserSkillAction : public SkillActionBase {
public:
    using SkillActionBase::SkillActionBase;

    // The attacker's behaviour target, nullptr for none.
    FighterUnit* BehaviourTarget() const;
    FighterUnit* SearchTarget();
    const std::vector<std::unique_ptr<LaserSkillUnitAction>>& UnitActions() const { return _laserSkillUnitList; }

    void OnInitialize() override;
    void AddSkillEffect() override;
    void OnUpdate(float deltaTime) override;
    void OnDamageTrigger() override;
    void OnDispose() override;

private:
    void AddUnitAction(FighterUnit* target);
    engine::Task<> ShowBeams();

    std::vector<std::unique_ptr<LaserSkillUnitAction>> _laserSkillUnitList;
    std::vector<std::weak_ptr<FighterUnit>> _ignoreMonsters;
    std::vector<FighterUnit*> m_ignored;  // scratch of SearchTarget
};

}  // namespace Game
