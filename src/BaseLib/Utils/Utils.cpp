/*
 * Writes numbers as text with fixed separators and picks random points in the x-z plane.
 * FormatNumber leaves rounding to fmt, which prints the absolute value; the sign, group and
 * decimal characters are then added from one shared constant format while the digits are copied.
 */
#include "BaseLib/Utils/Utils.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Math/Random.h"

namespace BaseLib {

const Utils::NumberFormat& Utils::DefaultNumberFormatter() {
    static const NumberFormat format{};
    return format;
}

std::string Utils::FormatNumber(double value, int32_t decimals, bool groupThousands) {
    const NumberFormat& nf = DefaultNumberFormatter();
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 15);

    // fmt writes the digits without regard to any locale; the separators are put in here.
    std::string digits = fmt::format("{:.{}f}", std::fabs(value), decimals);
    // A value that rounds to zero loses its sign: -0.4 with 0 decimals has the digits "0" and
    // gives "0", not "-0".
    const bool negative = std::signbit(value) && digits.find_first_not_of("0.") != std::string::npos;
    size_t point = digits.find('.');
    size_t intLen = point == std::string::npos ? digits.size() : point;

    std::string out;
    out.reserve(digits.size() + intLen / 3 + 1);
    if (negative) out.push_back(nf.negativeSign);
    for (size_t i = 0; i < intLen; ++i) {
        // Counts the digits still to come: "1234567" gets separators before i = 1 and i = 4, where
        // 6 and 3 digits are left. The groupSize test keeps zero out of the modulo.
        if (groupThousands && nf.groupSize > 0 && i > 0 && (intLen - i) % static_cast<size_t>(nf.groupSize) == 0)
            out.push_back(nf.groupSeparator);
        out.push_back(digits[i]);
    }
    if (point != std::string::npos) {
        out.push_back(nf.decimalSeparator);
        out.append(digits, point + 1, std::string::npos);
    }
    return out;
}

engine::Vector3 Utils::RandomCircleEdgPos(float radius) {
    float a = engine::Random::Range(0.0f, 6.2831855f);
    return {std::sin(a) * radius, 0, std::cos(a) * radius};
}

engine::Vector3 Utils::GetRandomPointOptimized(engine::Vector3 center, float radius) {
    if (radius <= 0) return center;
    float x = 0, y = 0;
    engine::Random::InsideUnitCircle(x, y);
    // Only the direction of this draw is used; the distance comes from a second one.
    engine::Vector2 dir = engine::Vector2{x, y}.Normalized();
    // Area grows with the square of the distance, so the root keeps the density even: a draw of
    // 0.25 lands at half the radius, which encloses a quarter of the disc.
    float distance = radius * std::sqrt(engine::Random::Value());
    return {center.x + dir.x * distance, center.y, center.z + dir.y * distance};
}

}  // namespace BaseLib
