/*
 * Finds a builder by name and runs it after SceneWorld has replaced the active scene. LoadScene
 * does this at once, while LoadSceneAsync queues the work for Loop::BeginFrame; both end in
 * LoadWith. The registered builders, the provider, the queue and the building flag share one
 * static State.
 */
#include "engine/Core/SceneManager.h"

#include <map>
#include <vector>

#include "engine/Platform/Log.h"
#include "engine/Core/SceneWorld.h"

namespace engine {

namespace {
struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    SceneManager::SceneBuilder builder;
    int framesLeft;
};
struct State {
    std::map<std::string, SceneManager::SceneBuilder, std::less<>> scenes;
    SceneManager::SceneProvider provider;
    std::vector<PendingLoad> loads;
    bool building = false;
};
State& S() {
    static State s;
    return s;
}

// Registered builders win over the provider. The result is a copy, so a running builder may
// replace or remove its own entry.
SceneManager::SceneBuilder FindBuilder(const std::string& name) {
    auto& s = S();
    auto it = s.scenes.find(name);
    if (it != s.scenes.end()) return it->second;
    if (s.provider) return s.provider(name);
    return {};
}

bool LoadWith(const std::string& name, const SceneManager::SceneBuilder& builder) {
    auto& s = S();
    // A builder that calls LoadScene is refused before the half-built scene is replaced.
    // LoadSceneAsync only queues, so a builder may call it.
    if (s.building) {
        Log::Error("LoadScene: '" + name + "' was requested while a scene is being built; refused");
        return false;
    }
    SceneWorld::DispatchScope scope;
    SceneWorld::Get().ReplaceActiveScene(name);
    s.building = true;
    bool ok = false;
    // Exceptions stop here, so the flag below is cleared and later loads are not refused. After a
    // throw ok is still false, and the failure is reported like a builder that returned false.
    try {
        ok = builder();
    } catch (const std::exception& e) {
        Log::Exception("LoadScene: building '" + name + "' threw: " + e.what());
    } catch (...) {
        Log::Exception("LoadScene: building '" + name + "' threw an unknown exception");
    }
    s.building = false;
    if (!ok) Log::Error("LoadScene: scene '" + name + "' failed to build");
    return ok;
}
}  // namespace

void SceneManager::AddScene(const std::string& name, SceneBuilder builder) {
    if (builder)
        S().scenes[name] = std::move(builder);
    else
        S().scenes.erase(name);
}

void SceneManager::SetSceneProvider(SceneProvider provider) { S().provider = std::move(provider); }

// For an unregistered name this calls the provider, but the builder it returns is not run.
bool SceneManager::HasScene(const std::string& name) { return static_cast<bool>(FindBuilder(name)); }

bool SceneManager::LoadScene(const std::string& name) {
    SceneBuilder b = FindBuilder(name);
    // Checked before LoadWith, so an unknown name leaves the active scene untouched.
    if (!b) {
        Log::Error("LoadScene: scene '" + name + "' is not known");
        return false;
    }
    return LoadWith(name, b);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    SceneBuilder b = FindBuilder(name);
    if (!b) {
        Log::Error("LoadSceneAsync: scene '" + name + "' is not known");
        op->Complete(false);
        return op;
    }
    // The count of 2 falls to 1 in the next BeginFrame, which reports progress 0.5, and to 0 in
    // the one after, which loads.
    S().loads.push_back({op, name, std::move(b), 2});
    return op;
}

Scene SceneManager::ActiveScene() { return Scene(SceneWorld::Get().ActiveSceneHandle()); }
Scene SceneManager::KeptScene() { return Scene(SceneWorld::Get().KeptSceneHandle()); }

void SceneManager::Loop::BeginFrame() {
    auto& loads = S().loads;
    if (loads.empty()) return;
    // Loads started by completion callbacks wait for the next frame.
    std::vector<PendingLoad> due;
    for (size_t i = 0; i < loads.size();) {
        if (--loads[i].framesLeft <= 0) {
            due.push_back(std::move(loads[i]));
            // The next entry moves into slot i, so i is not advanced.
            loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            loads[i].op->SetProgress(0.5f);
            ++i;
        }
    }
    // Builders and callbacks may queue new loads while this runs; due is a separate list, so that
    // cannot invalidate the loop.
    for (auto& l : due) {
        bool ok = LoadWith(l.name, l.builder);
        l.op->Complete(ok);
    }
}

void SceneManager::Loop::Reset() {
    auto& s = S();
    s.scenes.clear();
    s.provider = nullptr;
    s.loads.clear();
    s.building = false;
}

}  // namespace engine
