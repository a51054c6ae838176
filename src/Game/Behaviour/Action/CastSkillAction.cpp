/*
 * Runs a cast in three stages: OnStart launches the skill, OnUpdate waits on the battle clock, and
 * Finish cleans up. Finish is reached from OnUpdate or, for a cast cut short, from OnEnd;
 * m_casting lets it run once per cast. A start refused for lack of data, fighter, record or
 * waiting skill leaves m_casting false, so OnUpdate fails and the list stays as it was.
 */
#include "Game/Behaviour/Action/CastSkillAction.h"

#include <algorithm>

#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillActionBase.h"
#include "Game/Skill/SkillData.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

using engine::Vector3;

void CastSkillAction::OnStart() {
    Game::FighterBehaviourData* data = BehaviourData();
    FighterUnit* fighter = Fighter();
    m_casting = false;
    if (!data || !fighter || data->CastSkillList.empty()) return;
    const FighterDataBase* record = fighter->FighterData();
    if (!record) return;
    BattleManager& battle = BattleManager::Instance();
    m_casting = true;
    data->SkillCasting = true;
    data->PrepareSkillCasting = false;
    std::shared_ptr<Game::SkillData> skill = data->CastSkillList.front();
    const float cd = record->GetSkillCd(*skill);
    static const std::string kAttack = "attack";
    float scale = 1;
    // An animation of 1 s with a cool-down of 0.5 s gives 2.2 and so lasts about 0.45 s; with a
    // cool-down of 2 s the 0.55 is raised to 1.
    if (cd > 0) scale = std::max(1.0f, fighter->GetActionTime(fighter->PlayedActionName(kAttack)) * 1.1f / cd);
    data->AttackTimeScale = scale;
    // HeroRapidFire speeds up the animation and so shortens the wait, but it is not part of the
    // stored AttackTimeScale.
    if (fighter->UnitType != Game::UnitType::Monster)
        _attackEnd = battle.GetBattleTime() + fighter->PlayAction(kAttack, scale * battle.HeroRapidFire);
    if (float* remaining = data->SkillDataCdDict.Find(skill.get())) *remaining = cd;
    FighterUnit* target = data->GetTarget();
    if (!target) {
        fighter->CastSkill(skill, nullptr, Vector3::Zero());
        return;
    }
    const Vector3 to = target->Pos() - fighter->GetAttackPoint();
    const float distance = to.Magnitude();
    // A target right at the attack point gives no direction; the zero vector avoids the division
    // and leaves the aim on the target itself.
    const Vector3 dir = distance > 0.00001f ? to / distance : Vector3::Zero();
    fighter->CastSkill(skill, std::static_pointer_cast<FighterUnit>(target->shared_from_this()), target->Pos() + dir * 5);
}

engine::bt::TaskStatus CastSkillAction::OnUpdate() {
    if (!m_casting) return engine::bt::TaskStatus::Failure;
    if (BattleManager::Instance().GetBattleTime() < _attackEnd) return engine::bt::TaskStatus::Running;
    Finish();
    return engine::bt::TaskStatus::Success;
}

void CastSkillAction::OnEnd() {
    if (m_casting) Finish();
}

void CastSkillAction::Finish() {
    m_casting = false;
    Game::FighterBehaviourData* data = BehaviourData();
    if (!data) return;
    data->SkillCasting = false;
    // Removes whatever is in front, so skills queued during a cast must go behind the one being
    // cast.
    if (!data->CastSkillList.empty()) data->CastSkillList.erase(data->CastSkillList.begin());
}

}  // namespace Game
