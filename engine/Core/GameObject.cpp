/*
 * Passes creation, lookup, activation, attachment, destruction and cloning to the SceneWorld
 * singleton. What is worked out here is small: the layer range check, the walk to the root that
 * holds the scene handle, the component list without removed slots, and the match from a component
 * to its copy. A component slot may be null after a removal, and slot 0 holds the transform.
 */
#include "engine/Core/GameObject.h"

#include <string>

#include "engine/Platform/Log.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/SceneWorld.h"

namespace engine {

// m_components is released after this body, so the transform and its child list can still be
// walked here. Deleting a child runs this destructor again for that child's own children.
GameObject::~GameObject() {
    // Only a destroyed subtree is freed, and it is freed whole.
    if (m_transform)
        for (Transform* c : m_transform->m_children) delete c->gameObject();
    SceneWorld::Get().KeepName(std::move(m_name));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return SceneWorld::Get().NewObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return SceneWorld::Get().NewObject(std::move(name), parent, true);
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return SceneWorld::Get().Find(nameOrPath); }

Scene GameObject::GetScene() const {
    // m_scene is meaningful on roots, so a child has to ask its root.
    const Transform* root = m_transform->Root();
    return Scene(root->gameObject()->m_scene);
}

void GameObject::SetActive(bool active) { SceneWorld::Get().SetActive(this, active); }

void GameObject::SetLayer(int layer) {
    // The range keeps 1u << layer a valid shift in the 32-bit masks of LayerMask.
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject.SetLayer: layer " + std::to_string(layer) + " is out of range (0..31) on '" + m_name + "'");
        return;
    }
    m_layer = layer;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    return SceneWorld::Get().Attach(this, std::move(component));
}

RectTransform* GameObject::UpgradeToRect() { return SceneWorld::Get().UpgradeToRect(this); }

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    // Removed slots make this an upper bound, enough to avoid regrowth.
    out.reserve(m_components.size());
    for (const auto& c : m_components)
        if (c) out.push_back(c.get());
    return out;
}

// These helpers are out of line because the header's search templates use them where Transform is
// only declared.
int GameObject::ChildObjectCount() const { return m_transform->ChildCount(); }
GameObject* GameObject::ChildObject(int i) const { return m_transform->GetChild(i)->gameObject(); }
GameObject* GameObject::ParentObject() const {
    Transform* p = m_transform->Parent();
    return p ? p->gameObject() : nullptr;
}

void Destroy(Object* obj, float delaySeconds) { SceneWorld::Get().Destroy(obj, delaySeconds); }

void DestroyImmediate(Object* obj) { SceneWorld::Get().DestroyImmediate(obj); }

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return SceneWorld::Get().Instantiate(original, parent, worldPositionStays, nullptr, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    return SceneWorld::Get().Instantiate(original, parent, false, &position, &rotation, nullptr);
}

Component* InstantiateComponentOwner(const Component* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->gameObject()) {
        Log::Error("Instantiate: the original component is null or not attached");
        return nullptr;
    }
    Ref<Component> alive;
    {
        SceneWorld::DispatchScope scope;  // keeps a copy destroyed by its own Awake readable here
        CloneMap map;
        GameObject* copy =
            SceneWorld::Get().Instantiate(original->gameObject(), parent, worldPositionStays, nullptr, nullptr, &map);
        if (!copy) return nullptr;
        Component* o = const_cast<Component*>(original);
        Component* c = map.Remap(o);
        // Getting the same pointer back means the component has no copy; returning it would hand
        // the caller the original.
        if (c == o) return nullptr;
        alive = Ref<Component>(c);
    }
    // Asked after the scope has closed, so a copy destroyed by then gives nullptr instead of a
    // dangling pointer.
    return alive.Get();
}

void DontDestroyOnLoad(Object* obj) { SceneWorld::Get().DontDestroyOnLoad(obj); }

}  // namespace engine
