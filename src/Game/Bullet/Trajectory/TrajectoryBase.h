// The movement of one bullet: a small object the bullet steps at the start of its own tick. A kind
// computes the next position (some also the next rotation) and reports it through the callbacks;
// it reports the end of the movement through MoveEndAction. It knows nothing of monsters or damage.
//
// StartMove starts (or restarts) a movement and enables the trajectory; only an enabled trajectory
// moves. Ending a movement (EndMove) reports the final position, calls MoveEndAction and disables
// the trajectory - unless the callback started a new movement on it (a bullet that jumps or flies
// back from its end point), which then goes on.
//
// Callbacks run inside Update; they may restart this trajectory but must not destroy it (the bullets
// own their trajectories as members). Main thread only; nothing here allocates once the callbacks
// are set (they capture no more than a pointer).
//
// A bullet's own trajectory reports its positions straight to the bullet (InitAction with a unit):
// one plain call per step, no callback object on the hot path.
#pragma once

#include <cstdint>
#include <functional>

#include "BaseLib/Module/UpdateBase.h"
#include "Game/Unit/UnitBase.h"
#include "engine/Math/Math.h"

namespace Game {

class TrajectoryBase : public BaseLib::UpdateBase {
protected:
    // What every step reads and writes comes first, on the lines of the object's header that the
    // bullet's step touches anyway; the callbacks, asked for at the end of a flight, after them.
    engine::Vector3 _targetPos;
    engine::Vector3 _curPos;
    float _moveSpeed = 0;
    engine::Vector3 _moveDir;

private:
    uint32_t m_starts = 0;          // movements started, to tell a restart from inside MoveEndAction
    uint32_t m_actionSets = 0;      // InitAction and OnDispose calls: the callbacks' version
    UnitBase* m_posUnit = nullptr;  // set by InitAction with a unit: it owns this trajectory
    engine::Vector3 m_startDir;     // the caller's start direction, while m_hasStartDir
    bool m_hasStartDir = false;

public:
    std::function<void()> MoveEndAction;
    std::function<void(engine::Vector3)> UpdatePosAction;
    std::function<void(engine::Quaternion)> UpdateRotAction;

    // Stores the three callbacks (any may be empty).
    void InitAction(std::function<void()> moveEnd, std::function<void(engine::Vector3)> updatePos,
                    std::function<void(engine::Quaternion)> updateRotation);
    // The end callback, and the positions go to `unit` (UnitBase::SetPos) without a callback; the
    // rotation callback is cleared.
    void InitAction(std::function<void()> moveEnd, UnitBase* unit);
    // Starts a movement from startPos to targetPos at `speed` units per second: OnStart, then enabled.
    void StartMove(engine::Vector3 startPos, engine::Vector3 targetPos, float speed);
    // The same, `dir` being (targetPos - startPos).Normalized() the caller has worked out already: a
    // kind that flies along it takes it instead of working it out again.
    void StartMove(engine::Vector3 startPos, engine::Vector3 targetPos, float speed, engine::Vector3 dir);
    // Counts the callbacks' changes (InitAction, OnDispose): an owner that finds the count it left
    // knows its callbacks are still in place.
    uint32_t ActionSets() const { return m_actionSets; }
    // The unit the positions go to (InitAction with a unit), or nullptr.
    UnitBase* PosUnit() const { return m_posUnit; }
    void ChangeMoveSpeed(float speed) { _moveSpeed = speed; }

    engine::Vector3 CurPos() const { return _curPos; }
    engine::Vector3 TargetPos() const { return _targetPos; }
    float MoveSpeed() const { return _moveSpeed; }
    engine::Vector3 MoveDir() const { return _moveDir; }

    // Clears the end and position callbacks, then disables.
    void OnDispose() override;

protected:
    virtual void OnStart() {}
    // For OnStart: (_targetPos - _curPos).Normalized() of the movement's start (the caller's, if it
    // gave it).
    engine::Vector3 StartDir() const { return m_hasStartDir ? m_startDir : (_targetPos - _curPos).Normalized(); }
    // Reports `pos` as the final position, calls MoveEndAction, then disables the trajectory unless
    // the callback restarted it.
    void EndMove(engine::Vector3 pos);
    // Calls MoveEndAction, then disables the trajectory unless the callback restarted it; for the
    // kinds that have reported their last position themselves.
    void FinishMove();
    // Every step of every bullet: the unit's SetPos straight from here.
    void ReportPos(engine::Vector3 pos) {
        if (m_posUnit)
            m_posUnit->SetPos(pos);
        else if (UpdatePosAction)
            UpdatePosAction(pos);
    }
    void ReportRotation(engine::Quaternion rotation) {
        if (UpdateRotAction) UpdateRotAction(rotation);
    }

private:
    void BeginMove(engine::Vector3 startPos, engine::Vector3 targetPos, float speed);
};

}  // namespace Game
