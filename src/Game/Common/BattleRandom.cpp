/*
 * Each number comes from Next, which takes one 32-bit output of the engine and counts it, so the
 * sequence and the draw count advance together until Seed resets both.
 */
#include "Game/Common/BattleRandom.h"

#include <cmath>

namespace Game {

void BattleRandom::Seed(uint32_t seed) {
    m_seed = seed;
    m_engine.seed(seed);
    m_draws = 0;
}

uint32_t BattleRandom::Next() {
    ++m_draws;
    return static_cast<uint32_t>(m_engine());
}

float BattleRandom::Value() {
    // 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the highest draw give exactly 1.
    uint32_t bits = Next() >> 8;
    return static_cast<float>(bits) / static_cast<float>(0xFFFFFF);
}

float BattleRandom::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int32_t BattleRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // 64 bits, because the span from INT32_MIN to INT32_MAX overflows int32_t.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Largest multiple of span below 2^32: draws at or above it are thrown away, so every value
    // of the range is equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // With span 10 the limit is 4294967290: the six highest outputs are redrawn, and each redraw
    // counts as a draw.
    uint64_t r = Next();
    while (r >= limit) r = Next();
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(r % span));
}

engine::Vector3 BattleRandom::InsideDisc(engine::Vector3 center, float radius) {
    if (radius <= 0) return center;
    const float angle = Range(0.0f, 2 * engine::kPi);
    // The square root evens out the area: Value up to 0.25 lands within half the radius, which is
    // a quarter of the disc.
    const float distance = radius * std::sqrt(Value());
    return {center.x + std::cos(angle) * distance, center.y, center.z + std::sin(angle) * distance};
}

}  // namespace Game
