// Base of everything attached to a game object. Game components derive from ComponentT<Derived>
// (engine/Core/ComponentT.h), which adds copying for instantiation.
//
// Lifecycle (all calls on the main thread, none after the component is destroyed):
//   Awake        once, synchronously inside AddComponent (or Instantiate) when the object is active in
//                the hierarchy; otherwise at the object's first activation. Runs even when disabled.
//   OnEnable     each time the component becomes enabled on an active object (right after Awake).
//   Start        once, before the component's first FixedUpdate/Update/LateUpdate; the frame loop runs
//                pending Starts before the physics steps and again before the frame updates.
//   FixedUpdate  every physics step; Update every frame; LateUpdate every frame after all Updates.
//   OnDisable    when it stops being enabled on an active object (disable, deactivation, destroy).
//   OnDestroy    when it is really destroyed (only if Awake ran).
//   OnApplicationPause/Focus/Quit: broadcast by Application to every active and enabled component.
// Within a phase components are called in object creation order, then in the order they were added.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Core/CloneMap.h"
#include "engine/Core/Object.h"

namespace engine {

class GameObject;
class Transform;
class SceneWorld;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }  // the owner, never null once attached
    Transform* transform() const;                            // the owner's transform

    bool Enabled() const { return m_enabled; }
    // Enables or disables the component; OnEnable/OnDisable follow when the object is active.
    // Transforms are always enabled.
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // True from Destroy until the real destruction at the end of the frame.
    bool IsBeingDestroyed() const { return m_destroying; }

    // Shortcuts to the owner's look-ups (see GameObject).
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;
    // Copies the enabled flag only; a copy starts unattached (used by ComponentT::Clone).
    Component(const Component& o) : Object(), m_enabled(o.m_enabled) {}
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // A detached copy with the same field values, or nullptr when the type is not copied by
    // Instantiate (the copy then lacks this component). ComponentT implements it.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // True for a type that is left out of copies by design (state that belongs to one object, made
    // again for a copy): Instantiate then leaves it out without the warning it gives otherwise.
    virtual bool LeftOutOfCopies() const { return false; }
    // Called on each copy after a whole hierarchy was copied, to re-point fields (see CloneMap).
    virtual void RemapReferences(const CloneMap& /*map*/) {}

private:
    friend class GameObject;
    friend class SceneWorld;
    friend class Transform;
    friend class ComponentRegistry;
    template <class, class> friend class ComponentT;

    // The frame passes a component takes part in. Where a component is made with its exact type
    // known (AddComponent<T>, ComponentRegistry, Instantiate's copies), a type that keeps the empty
    // FixedUpdate/Update/LateUpdate of this class clears the bit, so that the pass neither lists
    // nor calls it. Components handed over by pointer keep every bit.
    static constexpr uint8_t kCallsFixedUpdate = 1, kCallsUpdate = 2, kCallsLateUpdate = 4;
    static constexpr uint8_t kCallsFrame = kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate;
    // A hook that cannot be named from here (declared private or protected in T) counts as declared.
    template <class T>
    static constexpr uint8_t FrameCallsOf() {
        using Hook = void (Component::*)();
        constexpr bool keepsFixed = requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; };
        constexpr bool keepsUpdate = requires { requires std::is_same_v<decltype(&T::Update), Hook>; };
        constexpr bool keepsLate = requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; };
        return static_cast<uint8_t>((keepsFixed ? 0 : kCallsFixedUpdate) | (keepsUpdate ? 0 : kCallsUpdate) |
                                    (keepsLate ? 0 : kCallsLateUpdate));
    }
    template <class T>
    static std::unique_ptr<T> NoteFrameCalls(std::unique_ptr<T> c) {
        c->m_frameCalls = FrameCallsOf<T>();
        return c;
    }

    GameObject* m_gameObject = nullptr;
    uint64_t m_order = 0;  // order of addition, global
    bool m_enabled = true;
    bool m_isTransform = false;
    bool m_awoken = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable did not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_listed = false;      // in the per-frame list (or waiting to join it)
    bool m_destroyRequested = false;  // Destroy was called on this component
    bool m_destroying = false;        // it or its object is to be destroyed: no more calls
    bool m_killing = false;     // the real destruction has begun
    uint8_t m_frameCalls = kCallsFrame;  // see FrameCallsOf; fixed once the component is listed
};

}  // namespace engine

#include "engine/Core/GameObject.h"
