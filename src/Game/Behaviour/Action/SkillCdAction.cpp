/*
 * Moves skills from the shared cool-down map to the cast queue, which CastSkillCond tests, as
 * their time runs out.
 */
#include "Game/Behaviour/Action/SkillCdAction.h"

#include <limits>

#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"

namespace Game {

engine::bt::TaskStatus SkillCdAction::OnUpdate() {
    Game::FighterBehaviourData* data = BehaviourData();
    if (!data) return engine::bt::TaskStatus::Failure;
    const BattleManager& battle = BattleManager::Instance();
    const float dt = battle.StepTime() * battle.HeroRapidFire;
    for (size_t i = 0; i < data->SkillDataCdDict.Size(); ++i) {
        auto& [skill, remaining] = data->SkillDataCdDict.At(i);
        remaining -= dt;
        if (remaining > 0) continue;
        // The step is too small to change a float this large, so the skill is not queued again
        // until its entry is set anew.
        remaining = std::numeric_limits<float>::max();
        data->CastSkillList.push_back(std::static_pointer_cast<Game::SkillData>(skill->shared_from_this()));
    }
    return engine::bt::TaskStatus::Running;
}

}  // namespace Game
