// A handle to a scene: the active scene made by SceneManager, or the scene "DontDestroyOnLoad" that
// holds the kept objects. Before the first load the active scene has an empty name. A handle to an
// unloaded scene may still be held: IsLoaded() is false, the name empty, no root objects.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : m_handle(handle) {}

    int Handle() const { return m_handle; }
    bool IsValid() const { return m_handle != 0; }
    bool IsLoaded() const;
    std::string Name() const;  // empty for an unloaded scene or an invalid handle
    int RootCount() const;
    // The root objects in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene&) const = default;

private:
    int m_handle = 0;
};

}  // namespace engine
