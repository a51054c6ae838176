/*
 * SceneManager asks the installed provider for a scene by name; the provider fetches the bytes
 * from the source and returns a closure that builds the scene from them. An empty result tells it
 * that the content has no such scene.
 */
#include "engine/Content/ContentScenes.h"

#include <memory>
#include <string_view>

#include "engine/Content/ObjectTree.h"
#include "engine/Core/SceneManager.h"

namespace engine {

namespace {

struct State {
    ContentScenes::SceneBuilder builder;
    // Shared with the provider, so that SceneManager's reset of its provider shows here.
    std::weak_ptr<ContentScenes::SceneSource> installed;
};

State& S() {
    static State s;
    return s;
}

bool DefaultBuilder(const std::string& name, std::span<const uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ObjectTree::BuildScene(text, "scene " + name);
}

}  // namespace

void ContentScenes::Install(SceneSource source) {
    if (!source) {
        // The provider is cleared only while it is still the one installed here; one set by other
        // code since then stays.
        if (!S().installed.expired()) SceneManager::SetSceneProvider({});
        return;
    }
    auto shared = std::make_shared<SceneSource>(std::move(source));
    S().installed = shared;
    SceneManager::SetSceneProvider([shared](const std::string& name) -> SceneManager::SceneBuilder {
        std::optional<std::vector<uint8_t>> bytes = (*shared)(name);
        if (!bytes) return {};
        return [name, bytes = std::move(*bytes)]() {
            // The builder is looked up when the scene is built, so a SetBuilder call after the
            // bytes were fetched still takes effect.
            const auto& b = S().builder;
            return b ? b(name, bytes) : DefaultBuilder(name, bytes);
        };
    });
}

bool ContentScenes::IsInstalled() { return !S().installed.expired(); }

void ContentScenes::SetBuilder(SceneBuilder builder) { S().builder = std::move(builder); }

}  // namespace engine
