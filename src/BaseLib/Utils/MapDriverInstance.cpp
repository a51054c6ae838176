/*
 * Passes start and step calls on to a layer's pieces, and stops stepping a Follow layer once its
 * accumulated time has run out.
 */
#include "BaseLib/Utils/MapDriverInstance.h"

namespace BaseLib {

void MapDriverInstance::Start() {
    for (MapDriverUnit& unit : list) unit.Start();
}

void MapDriverInstance::ResetEscape() {
    if (type == MapDriverType::Follow) _escapeTime = 0;
}

void MapDriverInstance::UpdateMove(float dt) {
    if (type == MapDriverType::Follow) {
        _escapeTime += dt;
        // Strictly greater, so a step that lands exactly on the limit still moves the pieces.
        if (_escapeTime > kFollowDuration) return;
    }
    for (MapDriverUnit& unit : list) unit.UpdateMove(dt);
}

}  // namespace BaseLib
