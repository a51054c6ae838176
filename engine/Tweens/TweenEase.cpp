/*
 * Maps a progress fraction to an eased one with a closed formula per curve, and translates curves
 * to and from their names through one table. Results are exactly 0 and 1 at the ends, but the back
 * and elastic curves leave that range in between, so callers must accept values outside 0..1.
 */
#include "engine/Tweens/TweenEase.h"

#include <cmath>

#include "engine/Math/Math.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2 * kPi / 3;

struct Named {
    Ease ease;
    std::string_view name;
};
// Both name lookups scan this table, so a new curve needs an entry here as well as a case in
// EaseValue.
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InBack, "InBack"},     {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::OutElastic, "OutElastic"},
};
}  // namespace

float EaseValue(Ease ease, float t) {
    // The negated test also sends NaN to 0.
    if (!(t > 0)) return 0;
    // Needed for an exact finish: the OutElastic formula at t = 1 gives about 1.0005.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // The halves meet at 0.5; t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        // Dips below zero first: t = 0.5 gives about -0.088.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2 * t;
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            }
            // u runs from -1 to 0 here, and u = -1 gives 0.5, where the first half ends.
            float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
    }
    // Reached only by a value without a case above, which then plays linearly.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The match is exact and case-sensitive, so "outquad" finds nothing.
    for (const Named& n : kNames)
        if (n.name == name) return n.ease;
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

}  // namespace engine
