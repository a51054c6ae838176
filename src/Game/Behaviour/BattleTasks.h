// Registers the battle's behaviour task types by name with the behaviour-tree runtime, so that the
// battle's tree assets can name them: the conditions CastSkillCond, ControlCondition,
// DeathCondition, HasTargetCondition, LookAtTargetCondition, MoveCondition, HitBackCondition; the
// actions BirthAction, SkillCdAction, CastSkillAction, ControlAction, HitBackAction, IdleAction,
// ResetAction, MonsterSearchTargetAction, HeroSearchTargetAction, WatchTargetAction,
// LookAtTargetAction, FocusTargetAction, TestAction; and the walk, contact and death actions
// TranslateMoveAction, MonsterMoveEndAction, MonsterHitAction, DeathAction.
//
// Clocks of the tasks and their routines: the tasks run in the battle step's tick and read the
// battle clock and the step's length (never the engine's frame delta); the charges and the burrow
// wait on the battle clock, so they stand still while the run is paused. What only shows keeps its
// own clock: the burrow's two fixed waits, the hit flashes and the death animations follow scaled
// game time, the start of a death animation real time. The removal of a hero killed by contact
// (0.1 s of real time later) and the explosion of a dying monster wait out a pause of the run:
// nothing that deals damage or removes a unit runs while it is paused. Every routine belongs to a
// scope that ends with its owner: the battle, the unit or the task (and so its tree).
//
// The client calls it (with RegisterBattleComponents) when it installs the game, before any tree
// loads; the battle harness at its start-up. Calling it again does nothing new.
#pragma once

namespace Game {

void RegisterBattleTasks();

}  // namespace Game
