// A list of points carried by a scene object, set on the content as offsets from the object's world
// position (the object's rotation and scale do not apply to them).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"

namespace BaseLib {

class Waypoints : public engine::ComponentT<Waypoints> {
public:
    std::vector<engine::Vector3> points;  // set on the content; empty when there are none

    int32_t PointsCount() const { return static_cast<int32_t>(points.size()); }
    // points[index] plus the object's world position. An index outside the list is refused
    // (logged) and answers the object's world position.
    engine::Vector3 GetWorldPoint(int32_t index) const;
};

}  // namespace BaseLib
