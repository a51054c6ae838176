// The kinds of asset a content package holds. A package stores every asset as a kind tag and its
// bytes; the loaders above decide what the bytes mean (layout trees, atlas indexes, scenes ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class AssetKind : uint8_t {
    Text,      // UTF-8 text
    Bytes,     // raw bytes (table files among them)
    Layout,    // UI layout (JSON element tree)
    Template,  // other object templates
    Atlas,     // sprite atlas: an index of named sprites
    Font,
    Data,      // data assets: skill records, behaviour trees
    Scene,
    Sound,     // sound clips
    Material,
    Manifest,  // the package manifest
};

// The tag written in a package index: "text", "bytes", "layout", "template", "atlas", "font",
// "data", "scene", "sound", "material", "manifest".
std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindFromName(std::string_view name);

}  // namespace engine
