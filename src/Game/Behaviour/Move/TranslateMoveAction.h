// A monster's walk down its lane, once per battle step by the step's length, towards smaller x.
//
// Styles (the path data's MoveType): 0 plain; 1 wave (z offset MoveHeight x sin(pi t), period
// 2 s); 2 hop (a parabola of height MoveHeight, period 2 sqrt(2 MoveHeight / 9.81), "jump" played
// once per hop); 3 wave, then a charge once x < -1; 4 plain, then the boss charge once x < -2;
// 5 wave, then a burrow once x < 4. A style's z offset is applied as the change from the last
// step's, so the lane z plus the current offset is where the monster stands.
//
// Groups: element 0 of a monster group walks; the others ride on it at (0, 0, i x 1.32) and, after
// the group changed, settle towards their new place (lower members faster); a member that becomes
// the bottom drops to the lane at 0.15 per step. No monster walks beyond x = -5 on its own; a
// bottom monster of a non-plain row is killed at x <= -4.9 (the line kill), also a charging one
// that stalled past the line touching no hero it could strike (its contact hit never comes). While the host's freeze booster runs no
// monster walks and none is killed at the line; a charge under way goes on.
//
// The charge, boss charge and burrow are routines of this task: they end when the monster dies
// (tested before each move) and when the task goes with its tree, that is when the monster is
// disposed, alive or not. A charge that finds no hero to aim at ends. Their waits are battle-clock
// waits of one step (the burrow's two fixed waits are scaled game time), so they stand still while
// the run is paused but not while monsters are frozen.
#pragma once

#include <cstdint>
#include <memory>

#include "Game/Behaviour/Move/MoveAction.h"
#include "engine/Math/Math.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/Task.h"

namespace Game {

class IBattleHost;
class UnitBase;

class TranslateMoveAction : public MoveAction {
public:
    static constexpr float G = 9.81f;
    static constexpr float kGroupSpacing = 1.32f;

    void OnStart() override;
    // Hot path (every monster, every step): group and uid look-ups only, no allocation.
    engine::bt::TaskStatus OnUpdate() override;

    bool IsHitting() const { return _isHitting; }
    // The charge, boss charge or burrow running.
    size_t RoutineCount() const { return m_routines.Count(); }
    float JumpTime() const { return _jumpTime; }

private:
    void ResetGroup();
    // `host` is the battle's (BattleManager::Host), asked once by the caller. True when it killed.
    bool ProcessKill(engine::Vector3 pos, const IBattleHost& host);
    float GetMoveSpeed(engine::Vector3 pos) const;
    int64_t OwnUid() const;
    // The body overlaps a hero whose contact counts (not the role hero alone).
    bool TouchesHero();
    void DoHitting();
    void DoBossHitting();
    void DoGround();
    engine::Task<> Hitting(std::weak_ptr<UnitBase> self);
    engine::Task<> BossHitting(std::weak_ptr<UnitBase> self);
    engine::Task<> Ground(std::weak_ptr<UnitBase> self);

    float _time = 0;
    float _jumpTime = 0;
    engine::Vector3 _lastDh;
    bool _isSelfMove = true;
    int64_t _bottomMonster = 0;  // uid of the monster this one rides on
    engine::Vector3 _bottomVec;
    float _dropY = 0;
    float _bottomVecDt = 0;
    float _vecIdx = 0;
    int32_t _groupCnt = 1;
    bool _isHitting = false;
    bool _hasGround = false;
    engine::CancellationScope m_routines;  // the charges and the burrow; ends with the task
};

}  // namespace Game
