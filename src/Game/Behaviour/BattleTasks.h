// Registers the battle's behaviour task types by name with the behaviour-tree runtime, so that the
// battle's tree assets can name them: the conditions CastSkillCond, ControlCondition,
// DeathCondition, HasTargetCondition, LookAtTargetCondition, MoveCondition, HitBackCondition; the
// actions BirthAction, SkillCdAction, CastSkillAction, ControlAction, HitBackAction, IdleAction,
// ResetAction, MonsterSearchTargetAction, HeroSearchTargetAction, WatchTargetAction,
// LookAtTargetAction, FocusTargetAction, TestAction; and the walk, contact and death actions
// TranslateMoveAction, MonsterMoveEndAction, MonsterHitAction, DeathAction.
//
// The client calls it (with RegisterBattleComponents) when it installs the game, before any tree
// loads; the battle harness at its start-up. Calling it again does nothing new.
#pragma once

namespace Game {

void RegisterBattleTasks();

}  // namespace Game
