// General helpers: random points on and in circles (x-z plane), the fixed "en-US" number format, a
// stable insertion sort and a list comparison. Random numbers come from engine::Random.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math/Math.h"

namespace BaseLib {

class Utils {
public:
    // The number format of the culture "en-US": the same on every device, whatever its language.
    struct NumberFormat {
        char decimalSeparator = '.';
        char groupSeparator = ',';
        int32_t groupSize = 3;
        char negativeSign = '-';
    };
    static const NumberFormat& DefaultNumberFormatter();

    // `value` with `decimals` digits after the point (0..15, clamped), digits grouped by thousands when
    // `groupThousands` is set: FormatNumber(1234567.891, 2) is "1,234,567.89". Rounds the binary value
    // correctly (an exact tie goes to the even digit). NaN and infinities give "NaN", "Infinity",
    // "-Infinity".
    static std::string FormatNumber(double value, int32_t decimals = 0, bool groupThousands = true);

    // A random point on the circle of `radius` in the x-z plane: (sin a * radius, 0, cos a * radius).
    static engine::Vector3 RandomCircleEdgPos(float radius);
    // A point spread evenly over the disc of `radius` around `center` in the x-z plane (y kept);
    // `center` itself when radius <= 0.
    static engine::Vector3 GetRandomPointOptimized(engine::Vector3 center, float radius);

    // Stable in-place insertion sort: each element moves left past every earlier element for which
    // comparison(element, earlier) < 0. Works on any random-access range (vector, array, span).
    template <std::ranges::random_access_range List, typename Comparison>
    static void InsertionSort(List&& list, Comparison&& comparison) {
        auto first = std::ranges::begin(list);
        const auto count = std::ranges::distance(list);
        for (std::ptrdiff_t i = 1; i < count; ++i) {
            auto element = std::move(first[i]);
            std::ptrdiff_t j = i;
            for (; j > 0 && comparison(element, first[j - 1]) < 0; --j) first[j] = std::move(first[j - 1]);
            first[j] = std::move(element);
        }
    }

    // True when both point to the same list (both null included); false when only one is null or the
    // counts differ; otherwise whether the elements at every position compare equal.
    template <typename T>
    static bool IsListEqual(const std::vector<T>* a, const std::vector<T>* b) {
        if (a == b) return true;
        if (!a || !b) return false;
        return *a == *b;
    }
    template <typename T>
    static bool IsListEqual(const std::vector<T>& a, const std::vector<T>& b) {
        return IsListEqual(&a, &b);
    }
};

}  // namespace BaseLib
