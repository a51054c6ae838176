/*
 * Keeps one process-wide map from resource path to shared material, which Register fills and Load
 * searches. The built-in grey material lives outside that map, so Clear does not remove it.
 */
#include "engine/Rendering/BuiltinMaterials.h"

#include <functional>
#include <map>

namespace engine {

namespace {
// The transparent comparator std::less<> lets Load search with a string_view without building a
// std::string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> table;
    return table;
}
}  // namespace

void BuiltinMaterials::Register(std::string path, std::shared_ptr<Material> material) {
    if (!material) {
        auto it = Table().find(path);
        if (it != Table().end()) Table().erase(it);
        return;
    }
    Table()[std::move(path)] = std::move(material);
}

std::shared_ptr<Material> BuiltinMaterials::Load(std::string_view path) {
    auto it = Table().find(path);
    if (it != Table().end()) return it->second;
    // Reached only when the map has no entry for the path, so a material registered at kGrayPath
    // takes precedence.
    if (path == kGrayPath) return Gray();
    return nullptr;
}

const std::shared_ptr<Material>& BuiltinMaterials::Gray() {
    // Kept to the end of the process (never destroyed), so that no exit-time teardown order matters.
    static const auto* gray =
        new std::shared_ptr<Material>(std::make_shared<Material>(std::string(kGrayName), std::string(kGrayShader)));
    return *gray;
}

void BuiltinMaterials::Clear() { Table().clear(); }

}  // namespace engine
