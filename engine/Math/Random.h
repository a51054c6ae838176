// The one random generator of the client. Seedable, so tests and replays are deterministic.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    // A point uniformly inside the unit circle.
    static void InsideUnitCircle(float& x, float& y);
    static std::mt19937& Engine();
};

}  // namespace engine
