/*
 * Draws integers, floats and disc points from one shared Mersenne Twister, so each draw moves the
 * sequence on for all callers.
 */
#include "engine/Math/Random.h"

namespace engine {

// Created on first use with a random seed; InitState replaces that state for repeatable runs.
std::mt19937& Random::Engine() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both bounds, hence the - 1: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int32_t>(d(Engine()));
}

float Random::Value() {
    // 24 random bits mapped onto [0, 1], both ends reachable
    uint32_t bits = Engine()() >> 8;
    return static_cast<float>(bits) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

void Random::InsideUnitCircle(float& x, float& y) {
    // Points in the corners of the square are redrawn, which keeps the density even; about 79%
    // pass, so the number of draws varies.
    for (;;) {
        x = Value() * 2 - 1;
        y = Value() * 2 - 1;
        if (x * x + y * y <= 1.0f) return;
    }
}

}  // namespace engine
