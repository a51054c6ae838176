// Layer numbers (0..31) and their names. "Default" is layer 0 and "UI" layer 5; other names are
// registered by the game at start-up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    // Names a layer (0..31); false for an out-of-range layer, an empty name or a name already used
    // by another layer.
    static bool SetLayerName(int layer, std::string name);
    // Bit mask of the named layers; unknown names are skipped.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Back to the built-in names only (tests).
    static void Reset();
};

}  // namespace engine
