// An argument list of values of any type (event arguments, text-format arguments).
#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using Args = std::vector<std::any>;

namespace detail {
template <class T>
decltype(auto) ArgValue(T&& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
        return std::string(v);
    else
        return std::forward<T>(v);
}
}  // namespace detail

// Builds an argument list; C strings are stored as std::string.
template <class... T>
Args MakeArgs(T&&... values) {
    Args args;
    args.reserve(sizeof...(T));
    (args.emplace_back(detail::ArgValue(std::forward<T>(values))), ...);
    return args;
}

// The argument at `index` when it holds exactly a T, else nullptr.
template <class T>
const T* ArgPtr(const Args& args, size_t index) {
    if (index >= args.size()) return nullptr;
    return std::any_cast<T>(&args[index]);
}

// The argument at `index` when it holds exactly a T (no numeric conversions), else `defaultValue`.
template <class T>
T ArgAt(const Args& args, size_t index, T defaultValue = T{}) {
    const T* p = ArgPtr<T>(args, index);
    return p ? *p : defaultValue;
}

template <class T>
bool ArgIs(const Args& args, size_t index) {
    return ArgPtr<T>(args, index) != nullptr;
}

}  // namespace engine
