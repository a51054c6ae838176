// Scenes from content: plugs a scene provider into SceneManager, so that SceneManager::LoadScene /
// LoadSceneAsync by name (with the progress of the operation) also find the scenes that the loaded
// content packages hold. Scenes registered in code with SceneManager::AddScene come first.
//
// The source says where a scene's asset is (the package manager looks the name up in the loaded
// packages); the builder makes the scene's root objects from the asset's bytes: by default the
// ObjectTree scene form, replaceable (SetBuilder) by a richer format.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ContentScenes {
public:
    // The bytes of the scene asset of that name, or nullopt when the loaded content has none.
    using SceneSource = std::function<std::optional<std::vector<uint8_t>>(const std::string& name)>;
    // Makes the scene's root objects in the (new, active) scene; false when the bytes do not make one.
    using SceneBuilder = std::function<bool(const std::string& name, std::span<const uint8_t> bytes)>;

    // Installs the provider (replacing any scene provider) over `source`; an empty source removes it.
    static void Install(SceneSource source);
    static bool IsInstalled();
    // The builder of scene assets; an empty function goes back to ObjectTree::BuildScene.
    static void SetBuilder(SceneBuilder builder);
};

}  // namespace engine
