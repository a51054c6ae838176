// Float comparison and the two point-list constructions of the battle.
#pragma once

#include <utility>
#include <vector>

#include "engine/Math/Math.h"

namespace Game {

class MathUtil {
public:
    // |a - b|, computed in single precision and widened to double, is below 1e-5.
    static bool Equal(float a, float b);

    // Points from posA towards posB every `interval` (posA itself excluded), then posB unless the last
    // step landed on it. posA alone when the points coincide. An interval that is not positive (or
    // too small to advance along the segment) samples nothing, which leaves posB alone.
    static std::vector<engine::Vector3> GetSampledPoints(engine::Vector3 posA, engine::Vector3 posB, float interval);
    // The same into `out` (cleared first), so a caller stepping every frame can keep one list.
    static void GetSampledPoints(engine::Vector3 posA, engine::Vector3 posB, float interval,
                                 std::vector<engine::Vector3>& out);

    // In the x-y plane: the two points at distance `height` from the midpoint of a and b, on the
    // perpendicular to a-b (left side first), z = 0. When a and b share x and y there is no
    // perpendicular; both points are then the midpoint.
    static std::pair<engine::Vector3, engine::Vector3> GetPointsAtHeight(engine::Vector3 a, engine::Vector3 b,
                                                                         float height);
};

}  // namespace Game
