// Picks a random element of a list or array with engine::Random. A null or empty collection gives the
// default value of the element type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math/Random.h"

namespace BaseLib {

class StructExtensions {
public:
    template <typename T>
    static T RandomValue(std::span<const T> self) {
        if (self.empty()) return T{};
        return self[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(self.size())))];
    }
    template <typename T>
    static T RandomValue(const std::vector<T>* self) {
        return self ? RandomValue(std::span<const T>(*self)) : T{};
    }
    template <typename T>
    static T RandomValue(const std::vector<T>& self) {
        return RandomValue(std::span<const T>(self));
    }
    template <typename T, size_t N>
    static T RandomValue(const std::array<T, N>& self) {
        return RandomValue(std::span<const T>(self));
    }
    template <typename T, size_t N>
    static T RandomValue(const T (&self)[N]) {
        return RandomValue(std::span<const T>(self, N));
    }
};

}  // namespace BaseLib
