// Hash maps keyed by strings that a std::string_view or a C string finds without building a
// std::string (tables asked on hot paths with names held elsewhere), and strings derived from a
// name once and kept for the whole run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class ValueT>
using StringMap = std::unordered_map<std::string, ValueT, StringHash, std::equal_to<>>;

// A name and the string made from it (a resource path), built at the first request for the name.
// Entries are never removed and the table is never destroyed, so the references handed out stay
// valid until the process ends, also in code run at exit. Main thread only.
class KeptStrings {
public:
    using Entry = std::pair<const std::string, std::string>;
    template <class Make>
    const Entry& Get(std::string_view name, Make&& make) {
        auto it = m_entries->find(name);
        if (it == m_entries->end()) it = m_entries->emplace(std::string(name), make(name)).first;
        return *it;
    }

private:
    StringMap<std::string>* m_entries = new StringMap<std::string>();
};

}  // namespace engine
