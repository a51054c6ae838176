// Float comparison, the float-to-integer rules of the battle and the two point-list constructions.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Math/Math.h"

namespace Game {

class MathUtil {
public:
    // |a - b|, computed in single precision and widened to double, is below 1e-5.
    static bool Equal(float a, float b);

    // The battle's float-to-integer rules, each through one saturating conversion: a value beyond
    // the int32 range gives the nearest end of the range and NaN gives 0, so no conversion of a
    // computed damage, hit point or count is undefined behaviour. Floats widen to double exactly.
    // Truncation toward zero (hit points, damage, counts).
    static int32_t TruncToInt(double value);
    // Nearest integer, ties to the even one (2.5 gives 2, 3.5 gives 4) (attack values).
    static int32_t RoundToInt(double value);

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
