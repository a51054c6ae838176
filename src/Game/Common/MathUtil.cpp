/*
 * Float comparison, conversion to integers that clamps instead of overflowing, and points along or
 * beside a segment. The two conversions differ in rounding and share Saturate.
 */
#include "Game/Common/MathUtil.h"

#include <cmath>

namespace Game {

using engine::Vector3;

bool MathUtil::Equal(float a, float b) {
    float diff = std::fabs(a - b);
    // The tolerance is absolute: from 128 up, neighbouring floats lie farther apart than this, so
    // only identical values pass.
    return static_cast<double>(diff) < 1e-5;
}

namespace {

int32_t Saturate(double whole) {
    // Casting NaN or an out-of-range double to int32_t is undefined, so those cases are answered
    // first.
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483647.0) return INT32_MAX;
    if (whole <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(whole);
}

}  // namespace

int32_t MathUtil::TruncToInt(double value) { return Saturate(std::trunc(value)); }

// In the default rounding mode ties go to the even number: 2.5 gives 2, 3.5 gives 4.
int32_t MathUtil::RoundToInt(double value) { return Saturate(std::nearbyint(value)); }

std::vector<Vector3> MathUtil::GetSampledPoints(Vector3 posA, Vector3 posB, float interval) {
    std::vector<Vector3> out;
    GetSampledPoints(posA, posB, interval, out);
    return out;
}

void MathUtil::GetSampledPoints(Vector3 posA, Vector3 posB, float interval, std::vector<Vector3>& out) {
    out.clear();
    Vector3 delta = posB - posA;
    // Also keeps the division by d below away from zero.
    if (delta.SqrMagnitude() < 1e-10f) {
        out.push_back(posA);
        return;
    }
    float d = delta.Magnitude();
    Vector3 dir = delta / d;
    bool any = false;
    float last = 0;
    if (interval > 0) {  // also false for NaN
        for (float c = interval; c <= d;) {
            out.push_back(posA + dir * c);
            any = true;
            last = c;
            float next = c + interval;
            if (!(next > c)) break;  // the step is lost in rounding; stop instead of looping forever
            c = next;
        }
    }
    // Over distance 5, interval 2 samples at 2 and 4 and then adds posB; interval 2.5 already ends
    // at 5, so posB is not repeated.
    if (!any || last < d) out.push_back(posB);
}

std::pair<Vector3, Vector3> MathUtil::GetPointsAtHeight(Vector3 a, Vector3 b, float height) {
    Vector3 m{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0};
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return {m, m};
    // The direction turned a quarter left in x-y: (0, 0) to (4, 0) at height 1 gives (2, 1) and
    // (2, -1).
    Vector3 n{-dy / len * height, dx / len * height, 0};
    return {m + n, m - n};
}

}  // namespace Game
