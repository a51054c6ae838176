/*
 * Checks the shared record's target for life and reach and clears it when either fails; both
 * outcomes are Success, so HasTargetCondition is what tells them apart.
 */
#include "Game/Behaviour/Action/WatchTargetAction.h"

#include "Game/Data/HeroData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

engine::bt::TaskStatus WatchTargetAction::OnUpdate() {
    Game::FighterBehaviourData* data = BehaviourData();
    FighterUnit* fighter = Fighter();
    if (!data || !fighter) return engine::bt::TaskStatus::Failure;
    // Returning before the checks keeps the target even if it dies or leaves reach during the
    // cast.
    if (data->SkillCasting || data->PrepareSkillCasting) return engine::bt::TaskStatus::Running;
    FighterUnit* target = data->GetTarget();
    const FighterDataBase* record = fighter->FighterData();
    if (target && !target->IsDeath() && record) {
        const auto* hero = dynamic_cast<const Game::HeroData*>(record);
        // A record that is not a HeroData is measured by Circle.
        const RangeType rangeType = hero ? hero->RangeType : RangeType::Circle;
        if (BattleManager::Instance().GetFightUnitDistance(target, fighter->Pos(), rangeType) <= record->GetAttackRange())
            return engine::bt::TaskStatus::Success;
    }
    data->SetTarget(nullptr);
    return engine::bt::TaskStatus::Success;
}

}  // namespace Game
