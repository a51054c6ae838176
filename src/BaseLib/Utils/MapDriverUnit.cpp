/*
 * Moves one scenery piece: Start takes the transform from the node and places the piece, and
 * UpdateMove shifts it and calls Start again once it has passed its end.
 */
#include "BaseLib/Utils/MapDriverUnit.h"

#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

void MapDriverUnit::Start() {
    engine::GameObject* go = node.Get();
    if (!go) {
        // With the transform cleared, UpdateMove returns early instead of moving an object taken
        // by an earlier Start.
        _transform.Reset();
        Logger::LogMagenta("MapDriverUnit.Start: the piece has no scene object");
        return;
    }
    _transform = go->transform();
    engine::Vector3 p = _transform->LocalPosition();
    _localPosition = {start, p.y, p.z};
    _transform->SetLocalPosition(_localPosition);
}

void MapDriverUnit::UpdateMove(float dt) {
    engine::Transform* t = _transform.Get();
    if (!t) return;
    engine::Vector3 p = t->LocalPosition() + engine::Vector3::Right() * (speed * dt);
    _localPosition = p;
    t->SetLocalPosition(p);
    // The order of start and end decides the side to test, not the sign of speed: with start 10
    // and end -10, a piece at -10.5 goes back to 10. Equal values never wrap.
    if (start > end && p.x < end) Start();
    else if (end > start && p.x > end) Start();
}

}  // namespace BaseLib
