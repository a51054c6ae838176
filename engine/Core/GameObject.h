// A scene object: a name, an active flag, a layer, a tag, one transform and a list of components.
// The hierarchy (parent, children, sibling order, find by path) lives on the transform.
//
// Objects are made with GameObject::Create (a plain Transform) or GameObject::CreateUI (a
// RectTransform); AddComponent<RectTransform>() upgrades a plain transform in place, keeping its
// parent, children and local values. The engine owns every object: they go with Destroy,
// DestroyImmediate, a single-mode scene load (unless kept with DontDestroyOnLoad) or
// Application::Reset. Hold a Ref<GameObject> to ask later whether an object still lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/Core/Scene.h"

namespace engine {

class Transform;
class RectTransform;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object with a Transform, at the root of the active scene or under `parent` (local
    // position zero, rotation identity, scale one).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a RectTransform.
    static GameObject* CreateUI(std::string name = "GameObject", Transform* parent = nullptr);
    // The first object active in the hierarchy with this name in the loaded scenes (active scene first,
    // then the kept objects; depth first in sibling order), or nullptr. A name with '/' is a path from
    // a root object ("Canvas/Panel/Button", a leading '/' allowed).
    static GameObject* Find(std::string_view nameOrPath);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Transform* transform() const { return m_transform; }
    Scene GetScene() const;  // the scene of the object's root

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Sets the own active flag; components below objects that change their active-in-hierarchy state
    // get Awake/OnEnable or OnDisable at once.
    void SetActive(bool active);

    int Layer() const { return m_layer; }
    void SetLayer(int layer);  // 0..31; anything else is logged and ignored
    const std::string& Tag() const { return m_tag; }  // "Untagged" unless set
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    // True from Destroy until the real destruction at the end of the frame.
    bool IsBeingDestroyed() const { return m_destroying; }

    // Adds a component built from `args` and runs its Awake/OnEnable now if the object is active.
    // AddComponent<Transform>() returns the transform; AddComponent<RectTransform>() upgrades it.
    // Returns nullptr if the component was destroyed by its own Awake.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    // Attaches a component made elsewhere (e.g. ComponentRegistry::Create, fields set first).
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // The same into `out` (cleared first), so that a caller can reuse its buffer.
    template <class T> void GetComponents(std::vector<T*>& out) const;
    // Self first, then descendants depth first; objects inactive in the hierarchy are skipped unless
    // `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then the ancestors.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetOrAddComponent();
    // All components (the transform first), in order of addition.
    std::vector<Component*> GetAllComponents() const;

private:
    friend class SceneWorld;
    friend class Transform;
    GameObject() = default;
    RectTransform* UpgradeToRect();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    int ChildObjectCount() const;
    GameObject* ChildObject(int i) const;
    GameObject* ParentObject() const;

    std::string m_name;
    std::string m_tag = "Untagged";
    Transform* m_transform = nullptr;
    PoolVector<std::unique_ptr<Component>> m_components;  // [0] is the transform; null = removed
    uint64_t m_order = 0;                                  // creation order, global
    int m_scene = 0;                                       // scene handle (meaningful on roots)
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyRequested = false;  // Destroy was called on this object
    bool m_destroying = false;        // it or an ancestor is to be destroyed
    bool m_killing = false;           // the real destruction has begun
    bool m_hasHoles = false;
};

// Destroys a game object (with its subtree) or a component at the end of the current frame (of
// the next frame when called outside one; after `delaySeconds` of scaled time when given). Until then it stays in place but gets no more
// calls; Ref::Alive turns false at the real destruction. A transform cannot be destroyed alone.
void Destroy(Object* obj, float delaySeconds = 0);
// Destroys at once (OnDisable, OnDestroy, detach); memory in use by a running pass is freed when
// the pass ends.
void DestroyImmediate(Object* obj);
// Deep copy of `original` and its subtree with every copyable component and its fields; the copy's
// root is named "<name>(Clone)" and placed under `parent` (or at the root of the active scene),
// keeping its local values, or its world position and rotation when `worldPositionStays`.
// Awake/OnEnable run for the copies that are active in the hierarchy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// Copies the component's object; returns the copy of the component (nullptr if it is not copyable).
Component* InstantiateComponentOwner(const Component* original, Transform* parent, bool worldPositionStays);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);
// Keeps a root object (or the object of a component) across single-mode scene loads.
void DontDestroyOnLoad(Object* obj);

// ---- templates ----

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    if constexpr (std::is_same_v<T, Transform>) {
        return m_transform;
    } else if constexpr (std::is_same_v<T, RectTransform>) {
        return UpgradeToRect();
    } else {
        static_assert(!std::is_base_of_v<Transform, T>, "a game object has exactly one transform");
        Component* c = AddComponent(Component::NoteFrameCalls(std::make_unique<T>(std::forward<A>(args)...)));
        return static_cast<T*>(c);
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components)
        if (c)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (c)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : m_components)
        if (c)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < ChildObjectCount(); ++i)
        if (T* t = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (const auto& c : m_components)
        if (c)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0; i < ChildObjectCount(); ++i) ChildObject(i)->CollectInChildren<T>(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->m_activeInHierarchy) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    return dynamic_cast<T*>(InstantiateComponentOwner(original, parent, worldPositionStays));
}

// Component shortcuts.
inline Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }
template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return m_gameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

#include "engine/Core/Transform.h"
