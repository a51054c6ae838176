// Named scenes. A scene is made by a builder function that creates its root objects (in the new
// active scene). Builders are registered by name with AddScene; names not registered go to the
// scene provider (content-based scenes plug in there). Loading is single mode: every root object of
// the active scene is destroyed (objects kept with DontDestroyOnLoad stay), then the new scene is
// made and becomes the active one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Core/AsyncOperation.h"
#include "engine/Core/Scene.h"

namespace engine {

class SceneManager {
public:
    // Creates the scene's objects; false when it could not (the error is logged by the builder).
    using SceneBuilder = std::function<bool()>;
    // The builder for a scene name, or an empty function when the name is unknown.
    using SceneProvider = std::function<SceneBuilder(const std::string& name)>;

    static void AddScene(const std::string& name, SceneBuilder builder);  // replaces one of that name
    static void SetSceneProvider(SceneProvider provider);                 // empty: none
    static bool HasScene(const std::string& name);

    // Loads at once. False (logged) for an unknown name, leaving the current scene as it is; false
    // (logged) also when the builder fails, the new scene then holding what it made.
    static bool LoadScene(const std::string& name);
    // Loads over the next frames: progress 0.5 at the start of the next frame, the switch at the
    // start of the frame after (before input), then done with progress 1 and the callbacks. An
    // unknown name gives an operation that is already done and failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene ActiveScene();
    static Scene KeptScene();  // the scene of the objects kept with DontDestroyOnLoad

    // Driven by Application.
    struct Loop {
        static void BeginFrame();  // advances the asynchronous loads
        static void Reset();       // forgets scenes, provider and loads in progress
    };
};

}  // namespace engine
