/*
 * Adapts the engine's static random generator to the RandomSource interface through one stateless
 * object, built on the first Shared() call.
 */
#include "Hotfix/Data/Common/RandomSource.h"

#include "engine/Math/Random.h"

namespace Hotfix {

namespace {

class EngineRandom : public RandomSource {
public:
    float Range(float minInclusive, float maxInclusive) override { return engine::Random::Range(minInclusive, maxInclusive); }
};

}  // namespace

RandomSource& RandomSource::Shared() {
    static EngineRandom shared;
    return shared;
}

}  // namespace Hotfix
