// Small generic operations on lists, enumeration values and records for the models and screens:
// shuffling in place, a random element, the next value of an enumeration, and a deep copy. Random
// numbers come from the one engine generator (engine::Random), so seeded runs repeat.
//
// Two rules callers may rely on:
// - Shuffle is a uniform shuffle (Fisher-Yates): at step i the element is drawn from the part not
//   yet visited, [i, n), so every order is equally likely; a list of 0 or 1 elements is unchanged.
// - RandomValue of a missing or empty list answers the element type's default (0, none, "").
//
// Next needs the enumeration's values: its owner lists them once with
//     template <> struct Hotfix::EnumValues<GuideId> { static constexpr std::array values{...}; };
// (a type that is not an enumeration does not compile).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/Extensions/StructExtensions.h"
#include "engine/Math/Random.h"

namespace Hotfix {

// The values of an enumeration, in any order; specialised by the enumeration's owner.
template <class T>
struct EnumValues;

class StructExtensions {
public:
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int32_t n = static_cast<int32_t>(list.size());
        for (int32_t i = 0; i + 1 < n; ++i) {
            const int32_t j = engine::Random::Range(i, n);
            if (j != i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
    static void Shuffle(std::vector<bool>&) = delete;

    template <class T>
    static T RandomValue(const std::vector<T>* list) {
        return BaseLib::StructExtensions::RandomValue(list);
    }
    template <class T>
    static T RandomValue(const std::vector<T>& list) {
        return BaseLib::StructExtensions::RandomValue(list);
    }

    // The enumeration's next value in ascending order of the values taken as unsigned numbers,
    // after the last the first; a value that is not one of them gives the first.
    template <class T>
    static T Next(T value) {
        static_assert(std::is_enum_v<T>, "Next takes an enumeration value");
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        const auto& declared = EnumValues<T>::values;
        std::vector<T> sorted(declared.begin(), declared.end());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
        if (sorted.empty()) return value;
        auto it = std::find(sorted.begin(), sorted.end(), value);
        if (it == sorted.end() || it + 1 == sorted.end()) return sorted.front();
        return *(it + 1);
    }

    // A deep copy through JSON: written with the type's to_json, read back with its from_json. The
    // copy shares nothing with the source; what to_json leaves out is not copied.
    template <class T>
    static T HotFixClone(const T& value) {
        const nlohmann::json j = value;
        return j.template get<T>();
    }
};

}  // namespace Hotfix
