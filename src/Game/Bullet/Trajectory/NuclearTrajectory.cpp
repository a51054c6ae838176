/*
 * Flies two straight legs with one shared step, where _isFirst tells which end point is being
 * approached. The target is asked for only at the switch between them, so its movement during the
 * first leg counts and later movement does not.
 */
#include "Game/Bullet/Trajectory/NuclearTrajectory.h"

namespace Game {

using engine::Quaternion;
using engine::Vector3;

void NuclearTrajectory::OnStart() {
    _startPos1 = _curPos;
    _isFirst = true;
    _endPos1 = _startPos1 + Rise();
    _moveDir = (_endPos1 - _startPos1).Normalized();
}

// Part of every missile's step: arithmetic only.
void NuclearTrajectory::OnUpdate(float deltaTime) {
    _moveStep = _moveSpeed * deltaTime;
    _curPos += _moveDir * _moveStep;
    ReportPos(_curPos);
    if (UpdateRotAction) ReportRotation(Quaternion::LookRotation(_moveDir));
    if (_isFirst) {
        // A full step seldom lands exactly on the end, so being within one step counts as arrival.
        if (Vector3::Distance(_endPos1, _curPos) > _moveStep) return;
        _isFirst = false;
        _endPos2 = GetTargetPosHandler ? GetTargetPosHandler() : _targetPos;
        _startPos2 = _endPos2 + Rise();
        _curPos = _startPos2;  // reported with the next step
        _moveDir = (_endPos2 - _startPos2).Normalized();
        return;
    }
    if (Vector3::Distance(_endPos2, _curPos) <= _moveStep) EndMove(_targetPos);
}

void NuclearTrajectory::OnDispose() {
    // Drops whatever the handler captured, so a later flight cannot ask for an earlier one's
    // target.
    GetTargetPosHandler = nullptr;
    TrajectoryBase::OnDispose();
}

}  // namespace Game
