/*
 * Keeps one process-wide table of 32 layer names and searches it linearly. An empty string marks
 * an unnamed layer, and SetLayerName keeps the other names unique so that a name leads to one
 * layer.
 */
#include "engine/Core/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
    int existing = NameToLayer(name);
    // Giving a layer the name it already has is accepted.
    if (existing >= 0 && existing != layer) return false;
    Names()[layer] = std::move(name);
    return true;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Default" and "UI" give 1 | 32 = 33.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

void LayerMask::Reset() {
    auto& n = Names();
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[5] = "UI";
}

}  // namespace engine
