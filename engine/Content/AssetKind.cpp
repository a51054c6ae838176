/*
 * Translates asset kinds into their index tags and back through one table of names.
 */
#include "engine/Content/AssetKind.h"

#include <array>

namespace engine {

namespace {

// The position is the enum value: "font" at index 5 is AssetKind::Font. A new kind needs its name
// at the matching place.
constexpr std::array<std::string_view, 11> kNames = {"text",  "bytes", "layout", "template",
                                                     "atlas", "font",  "data",   "scene",
                                                     "sound", "material", "manifest"};

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
    auto i = static_cast<size_t>(kind);
    return i < kNames.size() ? kNames[i] : std::string_view("bytes");
}

// The match is exact and case-sensitive: "Font" gives nullopt.
std::optional<AssetKind> AssetKindFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<AssetKind>(i);
    return std::nullopt;
}

}  // namespace engine
