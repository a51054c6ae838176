/*
 * Binds each battle task type to the string by which tree assets name it. The registered
 * conditions and actions meet in the fighter's shared record: one task writes a field there and
 * another reads it, as with the cast queue, the turn request and the target.
 */
#include "Game/Behaviour/BattleTasks.h"

#include "Game/Behaviour/Action/BirthAction.h"
#include "Game/Behaviour/Action/CastSkillAction.h"
#include "Game/Behaviour/Action/ControlAction.h"
#include "Game/Behaviour/Action/DeathAction.h"
#include "Game/Behaviour/Action/FocusTargetAction.h"
#include "Game/Behaviour/Action/HeroSearchTargetAction.h"
#include "Game/Behaviour/Action/HitBackAction.h"
#include "Game/Behaviour/Action/IdleAction.h"
#include "Game/Behaviour/Action/LookAtTargetAction.h"
#include "Game/Behaviour/Action/MonsterHitAction.h"
#include "Game/Behaviour/Action/MonsterSearchTargetAction.h"
#include "Game/Behaviour/Action/ResetAction.h"
#include "Game/Behaviour/Action/SkillCdAction.h"
#include "Game/Behaviour/Action/TestAction.h"
#include "Game/Behaviour/Action/WatchTargetAction.h"
#include "Game/Behaviour/Condition/CastSkillCond.h"
#include "Game/Behaviour/Condition/ControlCondition.h"
#include "Game/Behaviour/Condition/DeathCondition.h"
#include "Game/Behaviour/Condition/HasTargetCondition.h"
#include "Game/Behaviour/Condition/HitBackCondition.h"
#include "Game/Behaviour/Condition/LookAtTargetCondition.h"
#include "Game/Behaviour/Condition/MoveCondition.h"
#include "Game/Behaviour/Move/MonsterMoveEndAction.h"
#include "Game/Behaviour/Move/TranslateMoveAction.h"
#include "engine/BehaviourTree/TaskRegistry.h"

namespace Game {

// A tree asset can name a new task only once it has a line here; changing a string breaks the
// assets that use the old one.
void RegisterBattleTasks() {
    using engine::bt::TaskRegistry;
    // The conditions answer Success or Failure within the tick, never Running, and take the record
    // as const.
    TaskRegistry::Register<CastSkillCond>("CastSkillCond");
    TaskRegistry::Register<ControlCondition>("ControlCondition");
    TaskRegistry::Register<DeathCondition>("DeathCondition");
    TaskRegistry::Register<HasTargetCondition>("HasTargetCondition");
    TaskRegistry::Register<LookAtTargetCondition>("LookAtTargetCondition");
    TaskRegistry::Register<MoveCondition>("MoveCondition");
    TaskRegistry::Register<HitBackCondition>("HitBackCondition");

    TaskRegistry::Register<BirthAction>("BirthAction");
    // Fills the queue that CastSkillCond tests; it stays Running while it has a record, so tasks
    // placed after it in a sequence would not be reached.
    TaskRegistry::Register<SkillCdAction>("SkillCdAction");
    TaskRegistry::Register<CastSkillAction>("CastSkillAction");
    TaskRegistry::Register<ControlAction>("ControlAction");
    TaskRegistry::Register<HitBackAction>("HitBackAction");
    TaskRegistry::Register<IdleAction>("IdleAction");
    // Its Failure after clearing the request is the signal to start over, not an error.
    TaskRegistry::Register<ResetAction>("ResetAction");
    TaskRegistry::Register<MonsterSearchTargetAction>("MonsterSearchTargetAction");
    TaskRegistry::Register<HeroSearchTargetAction>("HeroSearchTargetAction");
    TaskRegistry::Register<WatchTargetAction>("WatchTargetAction");
    // Ends by clearing the flag that LookAtTargetCondition tests.
    TaskRegistry::Register<LookAtTargetAction>("LookAtTargetAction");
    TaskRegistry::Register<FocusTargetAction>("FocusTargetAction");
    TaskRegistry::Register<TestAction>("TestAction");

    TaskRegistry::Register<TranslateMoveAction>("TranslateMoveAction");
    TaskRegistry::Register<MonsterMoveEndAction>("MonsterMoveEndAction");
    // Answers Running whether or not it strikes; Failure means only that there is no fighter.
    TaskRegistry::Register<MonsterHitAction>("MonsterHitAction");
    TaskRegistry::Register<DeathAction>("DeathAction");
}

}  // namespace Game
