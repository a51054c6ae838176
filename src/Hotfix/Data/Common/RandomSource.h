// Where the game data's weighted draws take their numbers. Every draw is handed one source; the
// models default to the engine's shared generator (engine::Random, seedable) and accept another in
// its place, so a test scripts the exact numbers a draw sees.
//
// A source is not owned by the model that is given one: it must outlive the model's draws (or be
// taken back with a null). Main thread only.
#pragma once

namespace Hotfix {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform float in [minInclusive, maxInclusive], both ends included.
    virtual float Range(float minInclusive, float maxInclusive) = 0;

    // The engine's shared generator: every draw through it advances the sequence the rest of the
    // game draws from as well.
    static RandomSource& Shared();
    // `source`, or the shared generator for a null.
    static RandomSource& OrShared(RandomSource* source) { return source ? *source : Shared(); }
};

}  // namespace Hotfix
