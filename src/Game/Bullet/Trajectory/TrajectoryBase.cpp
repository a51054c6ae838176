/*
 * Starts and ends movements so that the end callback may start the next one on the same object.
 * Both StartMove forms meet in BeginMove, which counts the start; FinishMove compares that count
 * from before and after the callback to decide whether to disable.
 */
#include "Game/Bullet/Trajectory/TrajectoryBase.h"

#include "Game/Unit/UnitBase.h"

namespace Game {

void TrajectoryBase::InitAction(std::function<void()> moveEnd, std::function<void(engine::Vector3)> updatePos,
                                std::function<void(engine::Quaternion)> updateRotation) {
    MoveEndAction = std::move(moveEnd);
    UpdatePosAction = std::move(updatePos);
    UpdateRotAction = std::move(updateRotation);
    m_posUnit = nullptr;
    ++m_actionSets;
}

void TrajectoryBase::InitAction(std::function<void()> moveEnd, UnitBase* unit) {
    InitAction(std::move(moveEnd), nullptr, nullptr);
    // Must follow the call above, which clears m_posUnit.
    m_posUnit = unit;
}

void TrajectoryBase::StartMove(engine::Vector3 startPos, engine::Vector3 targetPos, float speed) {
    m_hasStartDir = false;
    BeginMove(startPos, targetPos, speed);
}

void TrajectoryBase::StartMove(engine::Vector3 startPos, engine::Vector3 targetPos, float speed, engine::Vector3 dir) {
    m_startDir = dir;
    m_hasStartDir = true;
    BeginMove(startPos, targetPos, speed);
    // Only OnStart asks it.
    m_hasStartDir = false;
}

void TrajectoryBase::BeginMove(engine::Vector3 startPos, engine::Vector3 targetPos, float speed) {
    ++m_starts;
    _curPos = startPos;
    _targetPos = targetPos;
    _moveSpeed = speed;
    // Position and target are set by now because StartDir may subtract them inside OnStart; the
    // speed comes before it too, since a kind may replace it there, as SkyTrajectory does.
    OnStart();
    OnInitialize();
}

void TrajectoryBase::EndMove(engine::Vector3 pos) {
    _curPos = pos;
    ReportPos(pos);
    FinishMove();
}

void TrajectoryBase::FinishMove() {
    // If the count is 3 here and the callback starts a movement, it becomes 4 and the trajectory
    // stays enabled.
    const uint32_t starts = m_starts;
    if (MoveEndAction) MoveEndAction();
    if (m_starts == starts) SetEnabled(false);
}

void TrajectoryBase::OnDispose() {
    MoveEndAction = nullptr;
    UpdatePosAction = nullptr;
    m_posUnit = nullptr;
    ++m_actionSets;
    UpdateBase::OnDispose();
}

}  // namespace Game
