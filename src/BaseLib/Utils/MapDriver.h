// The scrolling of a battle map: the map object's layers (`instances`), of which only those of the
// level's map type move. The battle starts it with Init(map type), steps it with UpdateMove(dt) at
// the end of every battle step and asks for ResetEscape when a chase resumes. All layers, pieces
// and their values come from the map content. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "BaseLib/Utils/MapDriverInstance.h"
#include "BaseLib/Utils/MapDriverType.h"
#include "engine/Core/ComponentT.h"

namespace BaseLib {

class MapDriver : public engine::ComponentT<MapDriver> {
public:
    using Type = MapDriverType;

    std::vector<MapDriverInstance> instances;
    Type _type = Type::None;  // the active map type

    // Makes `type` the active type and starts every layer of that type, in list order; the other
    // layers are left untouched and no layer's time is reset.
    void Init(int32_t type);
    // Sets the time of every Follow layer back to 0, whatever the active type.
    void ResetEscape();
    // Steps every layer of the active type, in list order.
    void UpdateMove(float dt);

protected:
    // The pieces of a copied map point at the copied objects.
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace BaseLib
