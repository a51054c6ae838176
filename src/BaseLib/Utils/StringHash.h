// A hash map keyed by strings that a std::string_view or a C string finds without building a
// std::string: for tables asked on hot paths with names held elsewhere.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace BaseLib {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class ValueT>
using StringMap = std::unordered_map<std::string, ValueT, StringHash, std::equal_to<>>;

}  // namespace BaseLib
