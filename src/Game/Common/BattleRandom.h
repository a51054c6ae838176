// The random generator of one battle. The battle manager owns one, seeds it at every Init from the
// battle host, and every draw of the battle (critical hits, buff rolls, random targets, aim, doors,
// summons, ...) takes its number from it, in the order the battle runs. Two battles with one seed
// therefore draw the same numbers; nothing in the battle draws from a shared generator.
//
// The numbers follow the client's engine::Random (a 32-bit Mersenne twister): Value maps 24 bits onto
// [0, 1] with both ends reachable. Integer ranges use a rejection draw of their own, so the sequence
// does not depend on the standard library's distributions.
#pragma once

#include <cstdint>
#include <random>

#include "engine/Math/Math.h"

namespace Game {

class BattleRandom {
public:
    static constexpr uint32_t kDefaultSeed = 20240601u;

    explicit BattleRandom(uint32_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(uint32_t seed);
    uint32_t CurrentSeed() const { return m_seed; }
    // Numbers drawn since the last Seed (for diagnostics and determinism checks).
    uint64_t DrawCount() const { return m_draws; }

    // Uniform float in [0, 1].
    float Value();
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // A point spread evenly over the disc of `radius` around `center` in the x-z plane (y kept);
    // `center` itself, without a draw, when radius <= 0. Two draws: the angle, then the distance.
    engine::Vector3 InsideDisc(engine::Vector3 center, float radius);

private:
    uint32_t Next();

    std::mt19937 m_engine;
    uint32_t m_seed = kDefaultSeed;
    uint64_t m_draws = 0;
};

}  // namespace Game
