// Base of the casts that may switch targets between strikes: ChangeTarget lists the current target
// as struck and takes the attacker's next target among the units not struck yet in this cast
// (FighterUnit::SearchAttackTarget; none when none is left). With the skill attribute
// NeedChangeTarget above 0 every damage trigger switches first.
//
// The struck units are known weakly: one that is gone no longer counts, so a new unit can never be
// mistaken for it. Main thread only; ChangeTarget allocates nothing once its lists have room.
#pragma once

#include <memory>
#include <vector>

#include "Game/Skill/SkillActionBase.h"

namespace Game {

class CheckChangeTargetAction : public SkillActionBase {
public:
    using SkillActionBase::SkillActionBase;

    void ChangeTarget();
    // The struck units still alive, in the order they were struck.
    const std::vector<FighterUnit*>& IgnoredUnits();

    void OnDamageTrigger() override;
    void OnDispose() override;

protected:
    std::vector<std::weak_ptr<FighterUnit>> _ignoreFighterUnits;

private:
    std::vector<FighterUnit*> m_ignored;  // scratch of IgnoredUnits
};

}  // namespace Game
