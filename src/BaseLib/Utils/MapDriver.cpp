/*
 * Forwards the battle's scroll commands to the map's layers. Starting and stepping reach the
 * layers whose type equals the active one, while the escape reset goes to every layer and leaves
 * the decision to the layer itself.
 */
#include "BaseLib/Utils/MapDriver.h"

#include "engine/Core/CloneMap.h"

namespace BaseLib {

void MapDriver::Init(int32_t type) {
    _type = static_cast<Type>(type);
    for (MapDriverInstance& layer : instances)
        if (layer.type == _type) layer.Start();
}

void MapDriver::ResetEscape() {
    for (MapDriverInstance& layer : instances) layer.ResetEscape();
}

void MapDriver::UpdateMove(float dt) {
    for (MapDriverInstance& layer : instances)
        if (layer.type == _type) layer.UpdateMove(dt);
}

void MapDriver::RemapReferences(const engine::CloneMap& map) {
    for (MapDriverInstance& layer : instances)
        for (MapDriverUnit& unit : layer.list) {
            // Without this a copied map would keep moving the pieces of the map it was copied
            // from.
            unit.node = map.Remap(unit.node);
            unit._transform = map.Remap(unit._transform);
        }
}

}  // namespace BaseLib
