/*
 * Each switch adds the current target to a per-cast list and asks the attacker for a target
 * outside that list, which dispose empties again.
 */
#include "Game/Skill/CheckChangeTargetAction.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

const std::vector<FighterUnit*>& CheckChangeTargetAction::IgnoredUnits() {
    m_ignored.clear();
    for (const auto& unit : _ignoreFighterUnits)
        if (std::shared_ptr<FighterUnit> u = unit.lock()) m_ignored.push_back(u.get());
    // The next call refills this list, so callers must not keep the reference.
    return m_ignored;
}

void CheckChangeTargetAction::ChangeTarget() {
    // Listed before the search, so that the search is told to skip the unit just struck.
    if (std::shared_ptr<FighterUnit> target = Target.lock()) _ignoreFighterUnits.push_back(target);
    std::shared_ptr<FighterUnit> attacker = Attacker.lock();
    FighterUnit* next = attacker ? attacker->SearchAttackTarget(&IgnoredUnits()) : nullptr;
    if (next)
        Target = std::static_pointer_cast<FighterUnit>(next->shared_from_this());
    else
        Target.reset();
}

void CheckChangeTargetAction::OnDamageTrigger() {
    SkillActionBase::OnDamageTrigger();
    if (S(AttributeType::NeedChangeTarget) > 0) ChangeTarget();
}

void CheckChangeTargetAction::OnDispose() {
    SkillActionBase::OnDispose();
    _ignoreFighterUnits.clear();
}

}  // namespace Game
