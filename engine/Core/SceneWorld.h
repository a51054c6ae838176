// Engine-internal: the state behind game objects, components, scenes and the frame passes. Game
// code uses GameObject, Component, Transform, SceneManager and Application instead.
//
// Ownership: the world owns every game object (allocated when made, freed after destruction);
// an object owns its components. Memory of an object destroyed while engine code is walking lists
// (any callback in progress) is freed when the outermost call returns, so walks never touch freed
// memory; the object counts as destroyed (Ref::Alive false) from the moment of destruction.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/CloneMap.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"

namespace engine {

class RectTransform;

class SceneWorld {
public:
    static SceneWorld& Get();

    // Everything that may call game code runs inside a scope; leaving the outermost scope frees
    // what was destroyed meanwhile.
    class DispatchScope {
    public:
        DispatchScope();
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
    };
    bool InDispatch() const { return m_dispatchDepth > 0; }

    // ---- objects ----
    GameObject* NewObject(std::string name, Transform* parent, bool rect);
    Component* Attach(GameObject* go, std::unique_ptr<Component> c);
    RectTransform* UpgradeToRect(GameObject* go);
    void SetActive(GameObject* go, bool active);
    void SetEnabled(Component* c, bool enabled);
    void SetParent(Transform* t, Transform* parent, bool worldPositionStays);
    int SiblingIndex(const Transform* t);
    void SetSiblingIndex(Transform* t, int index);
    GameObject* Find(std::string_view nameOrPath);
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vector3* position, const Quaternion* rotation, CloneMap* mapOut);

    // ---- names ----
    // A freed object's name that did not fit inside its string is kept here (a few dozen at most)
    // and given to the next clone's root: a model made again and again, whose "<name>(Clone)" is too
    // long to sit inside the string, then costs no heap block for its name.
    void KeepName(std::string&& name);

    // ---- destruction ----
    void Destroy(Object* obj, float delaySeconds);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(Object* obj);

    // ---- scenes ----
    struct SceneData {
        std::string name;
        PoolVector<Transform*> roots;
    };
    SceneData* FindScene(int handle);
    int ActiveSceneHandle() const { return m_activeScene; }
    int KeptSceneHandle() const { return m_keptScene; }
    // Destroys every root of the active scene and makes a new, empty active scene.
    void ReplaceActiveScene(const std::string& name);

    // ---- frame passes ----
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDeferredDestroys();
    enum class AppEvent { Pause, Focus, Quit };
    void Broadcast(AppEvent ev, bool flag);

    // Destroys everything (kept objects too) and starts over with one empty scene.
    void ResetAll();

    // Number of components in the per-frame list (tests, diagnostics).
    size_t ListedComponentCount() const;
    // Number of those a frame pass calls: the ones whose type declares the pass's hook.
    enum class FramePass { FixedUpdate, Update, LateUpdate };
    size_t PassListedCount(FramePass pass) const;

private:
    SceneWorld();

    struct Entry {
        Component* c;
        uint64_t objOrder;
        uint64_t compOrder;
    };
    struct Delayed {
        Ref<Object> obj;
        double at;
    };
    // A reusable list for walks (no allocation once warmed up).
    class Scratch {
    public:
        Scratch();
        ~Scratch();
        std::vector<GameObject*>& operator*() { return *m_list; }
        std::vector<GameObject*>* operator->() { return m_list; }

    private:
        std::vector<GameObject*>* m_list;
    };

    PoolVector<Transform*>& Siblings(Transform* t);
    void Detach(Transform* t);
    void Sync(Component* c);
    void QueueStart(Component* c);
    void List(Component* c);
    void Insert(Component* c);
    void Unlist(Component* c);
    void MergeInserts();
    void Flush();
    void KillObject(GameObject* go);
    void KillComponent(Component* c);
    void Kill(Object* obj);
    void KillSceneRoots(int handle);
    void RefreshActive(GameObject* go);
    // Whether every child of `go` keeps its active state in the hierarchy when `go` takes `active`.
    static bool ChildrenKeepActive(const GameObject* go, bool active);
    void PropagateActive(GameObject* go, bool parentActive, std::vector<GameObject*>& changed);
    void RefreshDestroying(GameObject* go, bool parentDestroying, std::vector<GameObject*>& revived);
    static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    GameObject* CopyTree(const GameObject* src, CloneMap& map, std::vector<GameObject*>& copies);
    void NameClone(std::string& name);
    int CreateScene(std::string name);
    template <class F>
    void Walk(std::vector<Entry>& list, F&& call);

    std::vector<Entry> m_list;  // sorted by (objOrder, compOrder); null entries compacted later
    // The entries of m_list whose component takes part in each pass, in the same order, with the
    // same holes (a pass walks only these: no call for a type that keeps the empty hook).
    static constexpr int kPassCount = 3;
    static constexpr uint8_t kPassCalls[kPassCount] = {Component::kCallsFixedUpdate, Component::kCallsUpdate,
                                                       Component::kCallsLateUpdate};
    std::vector<Entry> m_passLists[kPassCount];
    std::vector<Component*> m_toInsert;
    std::vector<Component*> m_pendingStarts;
    std::vector<Ref<Object>> m_pendingDestroys;
    std::vector<Delayed> m_delayed;
    std::vector<GameObject*> m_deadObjects;  // roots of destroyed subtrees, freed by Flush
    std::vector<std::unique_ptr<Component>> m_deadComponents;
    std::vector<std::string> m_spareNames;  // KeepName's stock: empty strings with heap room
    static constexpr size_t kMaxSpareNames = 64;
    std::vector<GameObject*> m_holey;  // objects whose component list has removed slots
    std::vector<std::unique_ptr<std::vector<GameObject*>>> m_scratchPool;
    size_t m_scratchUsed = 0;
    std::map<int, SceneData> m_scenes;
    int m_nextScene = 1;
    int m_activeScene = 0;
    int m_keptScene = 0;
    uint64_t m_nextObjOrder = 1;
    uint64_t m_nextCompOrder = 1;
    int m_walking = 0;
    int m_dispatchDepth = 0;
    bool m_listHoles = false;
};

}  // namespace engine
