/*
 * Turns a stored offset into a world position, reading the object's position at each call so that
 * the points move along with it.
 */
#include "BaseLib/Waypoints.h"

#include <string>

#include "BaseLib/Utils/Logger.h"
#include "engine/Core/Transform.h"

namespace BaseLib {

engine::Vector3 Waypoints::GetWorldPoint(int32_t index) const {
    engine::Vector3 origin = transform()->Position();
    // Checked while still signed: the cast below would turn -1 into a huge index.
    if (index < 0 || index >= PointsCount()) {
        Logger::LogMagenta("Waypoints.GetWorldPoint: index " + std::to_string(index) + " outside the " +
                           std::to_string(PointsCount()) + " points");
        return origin;
    }
    return points[static_cast<size_t>(index)] + origin;
}

}  // namespace BaseLib
