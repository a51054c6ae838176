/*
 * Answers questions about a scene by looking its handle up in SceneWorld on every call, so a
 * handle kept after unloading gives empty results.
 */
#include "engine/Core/Scene.h"

#include "engine/Core/SceneWorld.h"
#include "engine/Core/Transform.h"

namespace engine {

bool Scene::IsLoaded() const { return SceneWorld::Get().FindScene(m_handle) != nullptr; }

std::string Scene::Name() const {
    auto* s = SceneWorld::Get().FindScene(m_handle);
    return s ? s->name : std::string();
}

int Scene::RootCount() const {
    auto* s = SceneWorld::Get().FindScene(m_handle);
    return s ? static_cast<int>(s->roots.size()) : 0;
}

// The list is a copy, so changes to the scene's roots do not disturb a caller's loop over it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (auto* s = SceneWorld::Get().FindScene(m_handle))
        for (Transform* t : s->roots) out.push_back(t->gameObject());
    return out;
}

}  // namespace engine
