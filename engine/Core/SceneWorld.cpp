/*
 * Keeps the scenes, the transform hierarchy and the component lifecycle, and sends the frame calls
 * to game code. Changes of parent, active state or enabled flag end in Sync, which compares what a
 * component has been told with its present state and makes the missing call. Listed components
 * stand in arrays sorted by object order, then component order; while an array is walked,
 * additions wait and removals leave null holes. Destroy only marks and queues; the kill step sends
 * the last calls and unlinks, and Flush frees the memory when the outermost DispatchScope closes.
 * RunStarts has to run before a new component can take part in the update passes, because they
 * skip whatever has not started.
 */
#include "engine/Core/SceneWorld.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/Platform/Log.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

namespace engine {

namespace {

const char* const kKeptSceneName = "DontDestroyOnLoad";

// Game code runs through here: an exception is logged and the loop goes on.
template <class F>
void Invoke(Component* c, const char* hook, F&& f) {
    try {
        // The lifecycle callers set their flags before they come here, so a hook that throws still
        // counts as delivered and is not sent again.
        f();
    } catch (const std::exception& e) {
        // The component and its object can still be read even if the hook destroyed them: the
        // callers hold a DispatchScope, and memory is freed only when the outermost one closes.
        Log::Exception(std::string(hook) + " of '" + c->gameObject()->Name() + "' threw: " + e.what());
    } catch (...) {
        Log::Exception(std::string(hook) + " of '" + c->gameObject()->Name() + "' threw an unknown exception");
    }
}

// The object order decides and the component order breaks ties: (5, 9) comes before (7, 2) but
// after (5, 3). Sorting and the binary searches rely on this one order.
bool EntryLess(uint64_t ao, uint64_t ac, uint64_t bo, uint64_t bc) { return ao < bo || (ao == bo && ac < bc); }

}  // namespace

SceneWorld& SceneWorld::Get() {
    static SceneWorld* world = new SceneWorld();  // never freed: objects stay reachable at exit
    return *world;
}

// Nothing called from here may open a DispatchScope or a Scratch: both go through Get(), whose
// static is still being constructed.
SceneWorld::SceneWorld() {
    m_list.reserve(1024);
    for (auto& l : m_passLists) l.reserve(256);
    m_toInsert.reserve(64);
    m_pendingStarts.reserve(256);
    m_pendingDestroys.reserve(64);
    m_activeScene = CreateScene("");
    m_keptScene = CreateScene(kKeptSceneName);
}

// ---------------------------------------------------------------------------------------------
// dispatch scopes and scratch lists

SceneWorld::DispatchScope::DispatchScope() { ++SceneWorld::Get().m_dispatchDepth; }

// Scopes nest when a hook calls back into the world. Going from depth 2 to 1 frees nothing; only
// the step from 1 to 0 flushes, so pointers held by outer loops stay readable until then.
SceneWorld::DispatchScope::~DispatchScope() {
    SceneWorld& w = SceneWorld::Get();
    if (--w.m_dispatchDepth == 0) w.Flush();
}

// Hands out pooled lists like a stack, so nested calls each get their own list. Scratch objects
// must end in the reverse order of their creation, which local variables do.
SceneWorld::Scratch::Scratch() {
    SceneWorld& w = SceneWorld::Get();
    if (w.m_scratchUsed == w.m_scratchPool.size()) {
        // Each list has its own heap block, so growing the pool moves only the owning pointers;
        // lists in use further up the call stack stay where they are.
        w.m_scratchPool.push_back(std::make_unique<std::vector<GameObject*>>());
        w.m_scratchPool.back()->reserve(64);
    }
    m_list = w.m_scratchPool[w.m_scratchUsed++].get();
    m_list->clear();
}

SceneWorld::Scratch::~Scratch() {
    m_list->clear();
    --SceneWorld::Get().m_scratchUsed;
}

// Closes the gaps left by removals, then frees what was killed. Running it inside a dispatch would
// shift slots or free objects that a loop further up still uses.
void SceneWorld::Flush() {
    ++m_dispatchDepth;  // destructors of game components may call back in
    // The entries are plain pointers, so this pass has to come before the deletes below. An object
    // may be entered twice; the cleared m_hasHoles makes the second visit a no-op.
    for (GameObject* go : m_holey) {
        if (go->IsDestroyed() || !go->m_hasHoles) continue;
        auto& comps = go->m_components;
        // std::remove keeps the order of the remaining slots, so the transform stays at index 0,
        // where UpgradeToRect expects it.
        comps.erase(std::remove(comps.begin(), comps.end(), nullptr), comps.end());
        go->m_hasHoles = false;
    }
    m_holey.clear();
    // A walk goes by index over these lists, so they are compacted only when none is running.
    if (m_listHoles && m_walking == 0) {
        std::erase_if(m_list, [](const Entry& e) { return e.c == nullptr; });
        for (auto& l : m_passLists) std::erase_if(l, [](const Entry& e) { return e.c == nullptr; });
        m_listHoles = false;
    }
    while (!m_deadObjects.empty() || !m_deadComponents.empty()) {
        // Swapped out first: destructors may destroy more. The buffers are handed back to keep
        // their capacity.
        std::vector<GameObject*> objects;
        objects.swap(m_deadObjects);
        std::vector<std::unique_ptr<Component>> comps;
        comps.swap(m_deadComponents);
        // Single components go before objects: the owner of one may have died in the same scope,
        // and this way it still exists while the component's destructor runs.
        comps.clear();
        for (GameObject* go : objects) delete go;
        objects.clear();
        if (m_deadObjects.empty()) m_deadObjects.swap(objects);
        if (m_deadComponents.empty()) m_deadComponents.swap(comps);
    }
    --m_dispatchDepth;
}

// ---------------------------------------------------------------------------------------------
// scenes

int SceneWorld::CreateScene(std::string name) {
    // Handles count up and are not reused, not even after ResetAll, so a stale handle finds no
    // scene instead of a wrong one.
    int h = m_nextScene++;
    m_scenes[h].name = std::move(name);
    return h;
}

SceneWorld::SceneData* SceneWorld::FindScene(int handle) {
    auto it = m_scenes.find(handle);
    return it == m_scenes.end() ? nullptr : &it->second;
}

// Callers hold a DispatchScope, so a root that dies in another root's callback can still be read
// here; KillObject then returns at once for it.
void SceneWorld::KillSceneRoots(int handle) {
    // Destroy callbacks may make new objects in the scene being emptied: go round until it is empty.
    for (int round = 0; round < 100; ++round) {
        // Looked up afresh each round, because callbacks may have changed the scene map.
        SceneData* s = FindScene(handle);
        if (!s || s->roots.empty()) return;
        Scratch roots;
        // Copied first, because KillObject takes each root out of s->roots while the loop below
        // runs.
        for (Transform* t : s->roots) roots->push_back(t->gameObject());
        for (GameObject* go : *roots) KillObject(go);
    }
    Log::Error("Scene unload: objects keep being created while the scene is destroyed");
}

void SceneWorld::ReplaceActiveScene(const std::string& name) {
    DispatchScope scope;
    int old = m_activeScene;
    // The old scene is still the active one here, so root objects that destroy callbacks create
    // land in it and are caught by the next round. The kept scene is not touched.
    KillSceneRoots(old);
    SceneData* s = FindScene(old);
    // Roots that could not be destroyed move to the new scene rather than being lost.
    PoolVector<Transform*> left;
    if (s) left = std::move(s->roots);
    m_scenes.erase(old);
    m_activeScene = CreateScene(name);
    for (Transform* t : left) {
        // Siblings finds a root's list through this handle, so it has to change together with the
        // list.
        t->gameObject()->m_scene = m_activeScene;
        m_scenes[m_activeScene].roots.push_back(t);
    }
}

// ---------------------------------------------------------------------------------------------
// hierarchy

PoolVector<Transform*>& SceneWorld::Siblings(Transform* t) {
    // A transform with a parent is listed in that parent's children, a root in its scene's roots.
    // The reference is to the real list, so callers edit it in place.
    if (t->m_parent) return t->m_parent->m_children;
    SceneData* s = FindScene(t->gameObject()->m_scene);
    if (!s) {
        // The scene behind the handle is gone, so the object is assigned to the active one. It is
        // not added to that list here, which is why callers allow for a search that finds nothing.
        t->gameObject()->m_scene = m_activeScene;
        s = FindScene(m_activeScene);
    }
    return s->roots;
}

// Removes only the list entry. The caller must call this before it changes m_parent or m_scene,
// since Siblings uses them to pick the list, and must set the new link itself.
void SceneWorld::Detach(Transform* t) {
    auto& sib = Siblings(t);
    auto it = std::find(sib.begin(), sib.end(), t);
    if (it != sib.end()) sib.erase(it);
}

GameObject* SceneWorld::NewObject(std::string name, Transform* parent, bool rect) {
    if (parent && parent->gameObject()->m_killing) {
        Log::Warning("GameObject.Create: parent '" + parent->gameObject()->Name() +
                     "' is being destroyed; '" + name + "' is made at the scene root");
        parent = nullptr;
    }
    auto* go = new GameObject();
    go->m_name = std::move(name);
    // Order numbers only grow, so newer objects sort after older ones in the component lists.
    go->m_order = m_nextObjOrder++;
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->m_gameObject = go;
    t->m_order = m_nextCompOrder++;
    go->m_transform = t.get();
    // The transform is the first component and so takes slot 0.
    go->m_components.push_back(std::move(t));
    Transform* tr = go->m_transform;
    if (parent) {
        tr->m_parent = parent;
        parent->m_children.push_back(tr);
        // The states are copied without any calls, since a new object has no component but its
        // transform. Under a parent waiting for destruction the child is marked as well, and
        // components attached to it later get no calls from Sync.
        go->m_activeInHierarchy = parent->gameObject()->m_activeInHierarchy;
        go->m_destroying = parent->gameObject()->m_destroying;
    } else {
        go->m_scene = m_activeScene;
        FindScene(m_activeScene)->roots.push_back(tr);
    }
    tr->ParentWasChanged();
    return go;
}

// Moves a transform under a new parent, or to the scene root when parent is null. With stays set,
// the local values are recomputed so that the world placement is kept; otherwise the local values
// are left alone and the world placement follows the new parent.
void SceneWorld::SetParent(Transform* t, Transform* parent, bool stays) {
    if (!t) return;
    GameObject* go = t->gameObject();
    // The kill step has already collected this subtree, so its links may no longer change.
    if (go->m_killing) return;
    if (parent == t->m_parent) return;
    if (parent && parent->gameObject()->m_killing) {
        Log::Warning("SetParent: '" + parent->gameObject()->Name() + "' is being destroyed; '" + go->Name() +
                     "' stays where it is");
        return;
    }
    // A cycle would make the recursive walks, such as CollectSubtree, run without end.
    if (parent && parent->IsChildOf(t)) {
        Log::Error("SetParent: '" + go->Name() + "' cannot be parented under itself or its descendant '" +
                   parent->gameObject()->Name() + "'");
        return;
    }
    DispatchScope scope;
    Vector3 wp, ws;
    Quaternion wr;
    // World values have to be read before the link changes, because they are computed through the
    // old parent.
    if (stays) {
        wp = t->Position();
        wr = t->Rotation();
        ws = t->LossyScale();
    }
    // m_scene is kept up to date on roots, not on children, so it is read from the root and before
    // the link is cut. An object moved to the top level thus stays in the scene it was in.
    int scene = t->Root()->gameObject()->m_scene;
    Detach(t);
    t->m_parent = parent;
    if (parent) {
        parent->m_children.push_back(t);
    } else {
        go->m_scene = scene;
        SceneData* s = FindScene(scene);
        if (!s) {
            go->m_scene = m_activeScene;
            s = FindScene(m_activeScene);
        }
        s->roots.push_back(t);
    }
    t->m_dirty = false;  // force the walk: the cached values belong to the old parent
    t->m_linearDirty = true;
    t->MarkDirty();
    t->ParentWasChanged();
    if (stays) {
        // World rotation is parent times local, so the local part is the inverse parent rotation
        // times the world rotation.
        Quaternion lr = parent ? parent->Rotation().Inverse() * wr : wr;
        Vector3 ls = ws;
        if (parent) {
            Vector3 ps = parent->LossyScale();
            // Worked per axis: world scale 6 under a parent scale of 2 gives local 3. An axis
            // where the parent scale is 0 gets 0 instead of a division by zero.
            ls = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
        }
        t->SetLocalRotation(lr);
        t->SetLocalScale(ls);
        t->SetLocalPosition(parent ? parent->InverseTransformPoint(wp) : wp);
    }
    Scratch revived;
    // Moving out from under an object that waits for destruction lifts the mark, unless this
    // object was itself requested. This comes before RefreshActive because Sync ignores components
    // that are still marked.
    RefreshDestroying(go, parent ? parent->gameObject()->m_destroying : false, *revived);
    // RefreshActive syncs only objects whose active value flips, so the calls that revived
    // components missed while marked are made up for here.
    for (GameObject* o : *revived)
        for (size_t i = 0; i < o->m_components.size(); ++i)
            if (Component* c = o->m_components[i].get()) Sync(c);
    RefreshActive(go);
}

int SceneWorld::SiblingIndex(const Transform* t) {
    auto& sib = Siblings(const_cast<Transform*>(t));
    auto it = std::find(sib.begin(), sib.end(), t);
    // 0 is also the answer for a transform that is not in its list.
    return it == sib.end() ? 0 : static_cast<int>(it - sib.begin());
}

void SceneWorld::SetSiblingIndex(Transform* t, int index) {
    auto& sib = Siblings(t);
    auto it = std::find(sib.begin(), sib.end(), t);
    if (it == sib.end()) return;
    int cur = static_cast<int>(it - sib.begin());
    int n = static_cast<int>(sib.size());
    // t was found in the list, so n is at least 1 and the bounds are valid. An index that is too
    // large means last, a negative one means first.
    index = std::clamp(index, 0, n - 1);
    if (index == cur) return;
    // Rotating just the range between both places keeps the others in order: in A B C D, moving C
    // to 0 gives C A B D, and moving B to 3 gives A C D B.
    if (index < cur)
        std::rotate(sib.begin() + index, sib.begin() + cur, sib.begin() + cur + 1);
    else
        std::rotate(sib.begin() + cur, sib.begin() + cur + 1, sib.begin() + index + 1);
}

// Parents come before their children in the output, and KillObject sends its calls in that order.
void SceneWorld::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->m_transform->m_children) CollectSubtree(c->gameObject(), out);
}

// A name with a slash is taken as a path from a root; without one the trees are searched depth
// first. Either way only objects active in the hierarchy are returned, and the active scene is
// tried before the kept one.
GameObject* SceneWorld::Find(std::string_view nameOrPath) {
    int scenes[2] = {m_activeScene, m_keptScene};
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        // '/Hud/Bar' and 'Hud/Bar' both give the root name 'Hud' and the rest 'Bar'.
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (int h : scenes) {
            SceneData* s = FindScene(h);
            if (!s) continue;
            for (Transform* r : s->roots) {
                // Roots may share a name, so when the path fails under one match the search goes
                // on to the next.
                if (r->gameObject()->Name() != rootName) continue;
                Transform* t = r->Find(rest);
                if (t && t->gameObject()->m_activeInHierarchy) return t->gameObject();
            }
        }
        return nullptr;
    }
    struct Search {
        static GameObject* In(Transform* t, std::string_view name) {
            GameObject* go = t->gameObject();
            // Below an inactive object nothing can be active, so the whole branch is skipped.
            if (!go->m_activeInHierarchy) return nullptr;
            if (go->Name() == name) return go;
            for (Transform* c : t->m_children)
                if (GameObject* f = In(c, name)) return f;
            return nullptr;
        }
    };
    for (int h : scenes) {
        SceneData* s = FindScene(h);
        if (!s) continue;
        for (Transform* r : s->roots)
            if (GameObject* f = Search::In(r, nameOrPath)) return f;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// active state and lifecycle

void SceneWorld::PropagateActive(GameObject* go, bool parentActive, std::vector<GameObject*>& changed) {
    // An object is active in the hierarchy only if it is switched on itself and so is everything
    // above it.
    bool v = parentActive && go->m_activeSelf;
    if (v == go->m_activeInHierarchy) return;  // the subtree below follows this value: unchanged too
    go->m_activeInHierarchy = v;
    changed.push_back(go);
    for (Transform* c : go->m_transform->m_children) PropagateActive(c->gameObject(), v, changed);
}

// Sets the flags of the whole subtree first and sends the calls afterwards, so a hook sees its
// relatives in their new state.
void SceneWorld::RefreshActive(GameObject* go) {
    DispatchScope scope;
    Scratch changed;
    Transform* p = go->m_transform->m_parent;
    // A root is treated as if it had an active parent.
    PropagateActive(go, p ? p->gameObject()->m_activeInHierarchy : true, *changed);
    for (GameObject* o : *changed) {
        // A hook earlier in this loop may have killed the object; KillObject then sends its last
        // calls.
        if (o->m_killing) continue;
        // By index with the size read each time: a hook may attach components, which can move the
        // vector's storage.
        for (size_t i = 0; i < o->m_components.size(); ++i)
            if (Component* c = o->m_components[i].get()) Sync(c);
    }
}

// m_destroying is derived: an object's own request or that of an ancestor. Objects whose mark is
// lifted are put in revived so that the caller can sync them; descendants are visited only while
// the value changes.
void SceneWorld::RefreshDestroying(GameObject* go, bool parentDestroying, std::vector<GameObject*>& revived) {
    bool d = go->m_destroyRequested || parentDestroying;
    if (d == go->m_destroying) return;
    go->m_destroying = d;
    // A component that was itself asked to be destroyed keeps its mark when its object is revived.
    for (auto& c : go->m_components)
        if (c && !c->m_killing) c->m_destroying = d || c->m_destroyRequested;
    if (!d) revived.push_back(go);
    for (Transform* c : go->m_transform->m_children) RefreshDestroying(c->gameObject(), d, revived);
}

void SceneWorld::SetActive(GameObject* go, bool active) {
    if (go->m_activeSelf == active) return;
    go->m_activeSelf = active;
    // For a dying object only the flag is stored; the kill step sends the remaining calls.
    if (go->m_killing) return;
    // Under an inactive parent (a model hidden in its parked node) the object stays as inactive in
    // the hierarchy as it was: nothing below it changes and no component hears of it. What the
    // refresh's scope would do on leaving is all there is to do.
    const Transform* parent = go->m_transform->m_parent;
    const bool parentActive = parent ? parent->gameObject()->m_activeInHierarchy : true;
    const bool now = parentActive && active;
    if (now == go->m_activeInHierarchy) {
        if (m_dispatchDepth == 0) Flush();
        return;
    }
    // An object with nothing but its transform whose children all keep their state (a parked node
    // shown again with its model still hidden): only its own state changes, and no component hears
    // of it. The refresh would come to the same.
    if (go->m_components.size() == 1 && ChildrenKeepActive(go, now)) {
        go->m_activeInHierarchy = now;
        if (m_dispatchDepth == 0) Flush();
        return;
    }
    RefreshActive(go);
}

// Direct children are enough, because a child that keeps its value keeps its subtree as well. For
// example, when the parent becomes active, a child that is switched off stays inactive and passes
// the test.
bool SceneWorld::ChildrenKeepActive(const GameObject* go, bool active) {
    for (const Transform* c : go->m_transform->m_children) {
        const GameObject* child = c->gameObject();
        if ((active && child->m_activeSelf) != child->m_activeInHierarchy) return false;
    }
    return true;
}

void SceneWorld::SetEnabled(Component* c, bool enabled) {
    if (c->m_isTransform || c->m_enabled == enabled) return;
    c->m_enabled = enabled;
    // On a component not yet attached the flag is merely stored; the Sync in Attach acts on it
    // later.
    if (!c->m_gameObject) return;
    DispatchScope scope;
    Sync(c);
}

// m_startQueued keeps one entry per component, however often it is switched off and on before
// RunStarts gets to it.
void SceneWorld::QueueStart(Component* c) {
    if (c->m_started || c->m_startQueued) return;
    c->m_startQueued = true;
    m_pendingStarts.push_back(c);
}

// Brings a component in line with its object's active state and its own enabled flag. It can be
// called after any change: if nothing differs, no call goes out. Marked components are passed
// over, since the kill functions send their last calls.
void SceneWorld::Sync(Component* c) {
    if (c->m_isTransform || c->m_destroying || c->m_killing) return;
    GameObject* go = c->m_gameObject;
    if (!go->m_activeInHierarchy) {
        // m_enabledCalled is true while an OnEnable has no matching OnDisable yet, so the two
        // alternate strictly.
        if (c->m_enabledCalled) {
            c->m_enabledCalled = false;
            Invoke(c, "OnDisable", [c] { c->OnDisable(); });
        }
        return;
    }
    // Awake needs an active object but not an enabled component: one that is disabled still gets
    // Awake, without OnEnable.
    if (!c->m_awoken) {
        // Set before the call, so that a nested Sync started by Awake does not send Awake a second
        // time.
        c->m_awoken = true;
        Invoke(c, "Awake", [c] { c->Awake(); });
        // Awake may have changed anything; the calls it made have settled the state already.
        if (c->m_destroying || c->m_killing || !go->m_activeInHierarchy) return;
    }
    // The flags are read again after Awake. If it disabled the component there is no OnEnable, and
    // if a nested Sync already sent one, neither branch runs.
    if (c->m_enabled && !c->m_enabledCalled) {
        c->m_enabledCalled = true;
        QueueStart(c);
        Invoke(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!c->m_enabled && c->m_enabledCalled) {
        c->m_enabledCalled = false;
        Invoke(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

// ---------------------------------------------------------------------------------------------
// components

void SceneWorld::List(Component* c) {
    c->m_listed = true;
    // Inserting during a walk would shift the entries under the loop, so the component waits in
    // m_toInsert until the outermost walk ends.
    if (m_walking > 0) {
        m_toInsert.push_back(c);
        return;
    }
    Insert(c);
}

void SceneWorld::Insert(Component* c) {
    // The sort keys are copied into the entry, so a hole whose pointer is null still has its place
    // and the binary searches keep working.
    Entry e{c, c->m_gameObject->m_order, c->m_order};
    auto at = [&e](std::vector<Entry>& list) {
        return std::upper_bound(list.begin(), list.end(), e, [](const Entry& a, const Entry& b) {
            return EntryLess(a.objOrder, a.compOrder, b.objOrder, b.compOrder);
        });
    };
    // A late component on an old object lands in the middle: (5, 90) goes after (5, 12) and before
    // (6, 1).
    m_list.insert(at(m_list), e);
    // The component enters just the pass lists that its m_frameCalls bits name. Unlist uses the
    // same bits to find the entries, so they must not change while the component is listed.
    for (int p = 0; p < kPassCount; ++p)
        if (c->m_frameCalls & kPassCalls[p]) m_passLists[p].insert(at(m_passLists[p]), e);
}

void SceneWorld::Unlist(Component* c) {
    if (c->m_startQueued) {
        // Cleared, not erased, because RunStarts may be stepping through this array by index.
        for (auto& p : m_pendingStarts)
            if (p == c) p = nullptr;
        c->m_startQueued = false;
    }
    if (!c->m_listed) return;
    c->m_listed = false;
    // A component still waiting for insertion is not in the sorted lists yet, so clearing its
    // waiting entry is enough.
    for (auto& p : m_toInsert)
        if (p == c) {
            p = nullptr;
            return;
        }
    uint64_t oo = c->m_gameObject->m_order, co = c->m_order;
    auto clear = [&](std::vector<Entry>& list) {
        // The search goes by the two order numbers alone; the 0 is a dummy that the comparison
        // ignores.
        auto it = std::lower_bound(list.begin(), list.end(), 0, [&](const Entry& a, int) {
            return EntryLess(a.objOrder, a.compOrder, oo, co);
        });
        if (it != list.end() && it->c == c) {
            // The entry stays as a hole, so a running walk keeps its positions; m_listHoles tells
            // Flush to compact later.
            it->c = nullptr;
            m_listHoles = true;
        }
    };
    clear(m_list);
    for (int p = 0; p < kPassCount; ++p)
        if (c->m_frameCalls & kPassCalls[p]) clear(m_passLists[p]);
}

void SceneWorld::MergeInserts() {
    if (m_toInsert.empty()) return;
    for (size_t i = 0; i < m_toInsert.size(); ++i) {
        // Entries that Unlist cleared while they waited are null and are skipped.
        if (Component* c = m_toInsert[i]) Insert(c);
    }
    m_toInsert.clear();
}

// Holes are not counted, and components waiting for insertion are.
size_t SceneWorld::ListedComponentCount() const {
    size_t n = 0;
    for (const auto& e : m_list)
        if (e.c) ++n;
    for (auto* c : m_toInsert)
        if (c) ++n;
    return n;
}

size_t SceneWorld::PassListedCount(FramePass pass) const {
    const int p = static_cast<int>(pass);
    size_t n = 0;
    for (const auto& e : m_passLists[p])
        if (e.c) ++n;
    // Waiting components are in no pass list yet, so their call bits decide whether they count.
    for (auto* c : m_toInsert)
        if (c && (c->m_frameCalls & kPassCalls[p])) ++n;
    return n;
}

// Takes ownership in every case: when an argument is refused, the component is freed on return and
// the result is null. Awake and OnEnable may run inside this call.
Component* SceneWorld::Attach(GameObject* go, std::unique_ptr<Component> comp) {
    if (!go || !comp) return nullptr;
    if (comp->m_isTransform) {
        Log::Error("AddComponent: '" + go->Name() + "' already has a transform");
        return nullptr;
    }
    if (comp->m_gameObject) {
        Log::Error("AddComponent: the component is already attached to '" + comp->m_gameObject->Name() + "'");
        return nullptr;
    }
    Component* c = comp.get();
    c->m_gameObject = go;
    c->m_order = m_nextCompOrder++;
    go->m_components.push_back(std::move(comp));
    if (go->m_killing) {
        // The object's last calls are already under way, so the newcomer is neither listed nor
        // synced.
        c->m_destroying = true;  // freed with its object, without calls
        return c;
    }
    c->m_destroying = go->m_destroying;
    // Listed before Sync, because a hook may destroy the component at once and Unlist must then
    // find it.
    List(c);
    Ref<Component> alive(c);
    {
        DispatchScope scope;
        Sync(c);
    }
    // Read after the scope has closed: that may have freed the component if its own hooks
    // destroyed it, and the raw pointer would then dangle.
    return alive.Get();
}

// Replaces a plain transform by a RectTransform with the same place, order and children. The old
// one is marked destroyed and freed later, so callers must go on with the returned pointer.
RectTransform* SceneWorld::UpgradeToRect(GameObject* go) {
    Transform* old = go->m_transform;
    if (old->m_isRect) return static_cast<RectTransform*>(old);
    DispatchScope scope;
    auto rt = std::make_unique<RectTransform>();
    RectTransform* r = rt.get();
    r->m_gameObject = go;
    r->m_order = old->m_order;
    r->m_localPosition = old->m_localPosition;
    r->m_localRotation = old->m_localRotation;
    r->m_localScale = old->m_localScale;
    r->m_parent = old->m_parent;
    r->m_children = std::move(old->m_children);
    old->m_children.clear();
    auto& sib = Siblings(old);
    // The slot is overwritten in place, which keeps the sibling index.
    for (auto& s : sib)
        if (s == old) s = r;
    for (Transform* c : r->m_children) {
        c->m_parent = r;
        // As in SetParent: with m_dirty cleared, MarkDirty walks the subtree instead of stopping
        // early.
        c->m_dirty = false;
        c->m_linearDirty = true;
        c->MarkDirty();
    }
    go->m_transform = r;
    std::unique_ptr<Component> oldPtr = std::move(go->m_components[0]);
    go->m_components[0] = std::move(rt);
    old->m_gameObject = go;
    old->MarkDestroyed();
    old->NoteKilled();
    // Freed by Flush, so code further up the call stack can still read the old transform until the
    // outermost scope closes.
    m_deadComponents.push_back(std::move(oldPtr));
    r->LocalPositionWasSet();  // anchored position from the current local position
    r->Recalculate();
    for (Transform* c : r->m_children)
        if (c->m_isRect) static_cast<RectTransform*>(c)->Recalculate();
    return r;
}

// ---------------------------------------------------------------------------------------------
// destruction

void SceneWorld::Destroy(Object* obj, float delay) {
    // Only marks and queues: from here on Sync and the frame passes skip the target, while
    // OnDisable and OnDestroy come when RunDeferredDestroys kills it.
    if (!obj || obj->IsDestroyed()) return;
    if (auto* c = dynamic_cast<Component*>(obj); c && c->m_isTransform) {
        Log::Error("Destroy: a transform cannot be destroyed alone; destroy its game object ('" +
                   (c->m_gameObject ? c->m_gameObject->Name() : std::string()) + "')");
        return;
    }
    if (delay > 0) {
        // Stored as a point in time: a delay of 2.5 at time 10 falls due at 12.5. The target is
        // not marked before then and goes on getting its calls.
        m_delayed.push_back({Ref<Object>(obj), Time::TimeSinceStart() + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->m_destroyRequested || go->m_killing) return;
        go->m_destroyRequested = true;
        // RefreshDestroying needs an output list, but it stays empty here because the request can
        // only set marks.
        Scratch unused;
        Transform* p = go->m_transform->m_parent;
        RefreshDestroying(go, p ? p->gameObject()->m_destroying : false, *unused);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->m_destroyRequested || c->m_killing) return;
        c->m_destroyRequested = true;
        c->m_destroying = true;
        // Without an object the component is in no list and has had no calls, so the mark is all
        // it gets.
        if (!c->m_gameObject) return;
    } else {
        return;
    }
    m_pendingDestroys.push_back(Ref<Object>(obj));
}

void SceneWorld::DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* c = dynamic_cast<Component*>(obj); c && c->m_isTransform) {
        Log::Error("DestroyImmediate: a transform cannot be destroyed alone; destroy its game object");
        return;
    }
    // The hooks run before this returns; the memory still waits for the outermost scope.
    Kill(obj);
}

void SceneWorld::Kill(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj))
        KillObject(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        KillComponent(c);
}

// Works in steps over the whole subtree: mark, send OnDisable, send OnDestroy, unlink, and queue
// for freeing. Further requests for any object in the subtree return at once on m_killing.
void SceneWorld::KillObject(GameObject* go) {
    if (go->m_killing || go->IsDestroyed()) return;
    DispatchScope scope;
    Scratch all;
    CollectSubtree(go, *all);
    // Everything is marked before the first hook runs, so hooks cannot move objects into or out of
    // the subtree and Sync makes no new calls in it.
    for (GameObject* o : *all) {
        o->m_killing = true;
        o->m_destroying = true;
        for (auto& c : o->m_components)
            if (c) c->m_destroying = true;
    }
    // The whole subtree gets OnDisable before any OnDestroy is sent by the next loop.
    for (GameObject* o : *all) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            if (c && c->m_enabledCalled && !c->m_killing) {
                c->m_enabledCalled = false;
                Invoke(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    for (GameObject* o : *all) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            if (!c || c->m_killing) continue;
            c->m_killing = true;
            // A component that never got Awake, such as one on an object that was never active,
            // gets no OnDestroy either.
            if (c->m_awoken) Invoke(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // Unlinked only after the hooks, so they still see the parent. Detach needs m_parent to find
    // the list, so the parent is cleared after it.
    Detach(go->m_transform);
    go->m_transform->m_parent = nullptr;
    for (GameObject* o : *all) {
        // This sweep also covers components that hooks attached during the kill.
        for (auto& c : o->m_components) {
            if (!c) continue;
            c->m_killing = true;
            Unlist(c.get());
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
        o->m_transform->NoteKilled();
    }
    // Only the top object is queued; the links from it down to its descendants are left in place.
    m_deadObjects.push_back(go);
}

void SceneWorld::KillComponent(Component* c) {
    if (c->m_killing || c->m_isTransform || c->IsDestroyed()) return;
    GameObject* go = c->m_gameObject;
    if (!go) return;
    DispatchScope scope;
    // Marked first, so that a Sync set off from within OnDisable does not enable the component
    // again.
    c->m_destroying = true;
    if (c->m_enabledCalled) {
        c->m_enabledCalled = false;
        Invoke(c, "OnDisable", [c] { c->OnDisable(); });
    }
    c->m_killing = true;
    if (c->m_awoken) Invoke(c, "OnDestroy", [c] { c->OnDestroy(); });
    Unlist(c);
    c->MarkDestroyed();
    // The slot keeps its owner here, so the component must not be queued for freeing a second
    // time.
    if (go->m_killing) return;  // freed with its object
    for (auto& slot : go->m_components) {
        if (slot.get() == c) {
            // Moving the pointer out leaves a null slot, so index loops over this object's
            // components do not skip a neighbour. Flush closes the gap.
            m_deadComponents.push_back(std::move(slot));
            go->m_hasHoles = true;
            m_holey.push_back(go);
            break;
        }
    }
}

void SceneWorld::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    // A component stands for the object it is attached to.
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->m_gameObject;
    if (!go || go->IsDestroyed() || go->m_killing) return;
    if (go->m_transform->m_parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + go->Name() + "' has a parent");
        return;
    }
    if (go->m_scene == m_keptScene) return;
    // Detach looks in the list of the current scene, so it has to run before m_scene changes.
    // Children need no update, as their scene is read through the root.
    Detach(go->m_transform);
    go->m_scene = m_keptScene;
    FindScene(m_keptScene)->roots.push_back(go->m_transform);
}

// ---------------------------------------------------------------------------------------------
// instantiation

GameObject* SceneWorld::CopyTree(const GameObject* src, CloneMap& map, std::vector<GameObject*>& copies) {
    // Builds the copy without listing components or sending lifecycle calls; Instantiate does that
    // once the tree is complete. Order numbers are given out depth first, so copies run in the
    // same relative order as components added in sequence to a new tree.
    auto* go = new GameObject();
    go->m_name = src->m_name;
    go->m_tag = src->m_tag;
    go->m_layer = src->m_layer;
    go->m_activeSelf = src->m_activeSelf;
    go->m_order = m_nextObjOrder++;
    const Transform* st = src->m_transform;
    std::unique_ptr<Transform> t = st->m_isRect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->m_gameObject = go;
    t->m_order = m_nextCompOrder++;
    t->CopyLocalFrom(*st);
    go->m_transform = t.get();
    go->m_components.reserve(src->m_components.size());  // one buffer per copy, not a growth series
    go->m_components.push_back(std::move(t));
    // Originals are paired with their copies for objects, transforms and components, so that
    // RemapReferences can later turn references inside the tree to the copy.
    map.Add(src, go);
    map.Add(st, go->m_transform);
    copies.push_back(go);
    for (const auto& c : src->m_components) {
        if (!c || c->m_isTransform || c->m_killing) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) {
            // The component declares that it is not to be copied, so it is skipped without a
            // warning.
            if (c->LeftOutOfCopies()) continue;
            const Component& original = *c;
            Log::Warning(std::string("Instantiate: a component of type ") + typeid(original).name() + " on '" +
                         src->m_name + "' is not copyable and is left out");
            continue;
        }
        copy->m_gameObject = go;
        copy->m_order = m_nextCompOrder++;
        copy->m_isTransform = false;
        map.Add(c.get(), copy.get());
        go->m_components.push_back(std::move(copy));
    }
    go->m_transform->m_children.reserve(st->m_children.size());
    for (const Transform* ch : st->m_children) {
        GameObject* cc = CopyTree(ch->gameObject(), map, copies);
        cc->m_transform->m_parent = go->m_transform;
        go->m_transform->m_children.push_back(cc->m_transform);
    }
    return go;
}

// A name is left with the caller if its capacity is no larger than that of a fresh std::string, or
// if the stock is full.
void SceneWorld::KeepName(std::string&& name) {
    // Only a name with a heap block is worth keeping; the stock reserves its room once.
    if (name.capacity() <= std::string().capacity() || m_spareNames.size() >= kMaxSpareNames) return;
    if (m_spareNames.capacity() == 0) m_spareNames.reserve(kMaxSpareNames);
    name.clear();
    m_spareNames.push_back(std::move(name));
}

// "<name>(Clone)", written into a kept string that has the room when there is one.
void SceneWorld::NameClone(std::string& name) {
    static constexpr std::string_view kSuffix = "(Clone)";
    // For a name of 4 characters this is 4 + 7 = 11. If the string already has that capacity, the
    // suffix is appended in place and the stock is not touched.
    const size_t length = name.size() + kSuffix.size();
    if (length > name.capacity()) {
        for (size_t i = m_spareNames.size(); i-- > 0;) {
            std::string& spare = m_spareNames[i];
            if (spare.capacity() < length) continue;
            spare.assign(name).append(kSuffix);
            // After the swap the object has the long buffer, and the stock slot holds the old
            // name's buffer.
            name.swap(spare);
            // The old name stays in the stock if it has a block of its own.
            if (spare.capacity() > std::string().capacity()) {
                spare.clear();
            } else {
                // The slot is filled with the last entry and the stock shrinks by one; the order
                // of the stock does not matter.
                spare.swap(m_spareNames.back());
                m_spareNames.pop_back();
            }
            return;
        }
    }
    name.append(kSuffix);
}

// Copies a tree, links it in, places it, and then wakes it. An explicit position or rotation is in
// world space and takes precedence over stays; with none of them the copy keeps the original's
// local values under the new parent.
GameObject* SceneWorld::Instantiate(const GameObject* original, Transform* parent, bool stays,
                                    const Vector3* position, const Quaternion* rotation, CloneMap* mapOut) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the original object is null or destroyed");
        return nullptr;
    }
    if (parent && parent->gameObject()->m_killing) {
        Log::Warning("Instantiate: parent '" + parent->gameObject()->Name() +
                     "' is being destroyed; the copy is made at the scene root");
        parent = nullptr;
    }
    Ref<GameObject> alive;
    {
        DispatchScope scope;
        CloneMap localMap;
        CloneMap& map = mapOut ? *mapOut : localMap;
        Scratch copies;
        GameObject* root = CopyTree(original, map, *copies);
        NameClone(root->m_name);
        alive = Ref<GameObject>(root);
        // Runs after the whole tree is copied, because a reference may point to a part that was
        // copied later than its holder.
        for (GameObject* o : *copies)
            for (auto& c : o->m_components)
                if (c && !c->m_isTransform) c->RemapReferences(map);

        Transform* rt = root->m_transform;
        // Linked in only after CopyTree has finished: the parent may lie inside the original, and
        // its child list must not grow while it is being copied.
        if (parent) {
            rt->m_parent = parent;
            parent->m_children.push_back(rt);
        } else {
            root->m_scene = m_activeScene;
            FindScene(m_activeScene)->roots.push_back(rt);
        }
        rt->ParentWasChanged();
        if (position || rotation) {
            if (rotation) rt->SetRotation(*rotation);
            if (position) rt->SetPosition(*position);
        } else if (stays) {
            rt->SetRotation(original->m_transform->Rotation());
            Vector3 ws = original->m_transform->LossyScale();
            if (parent) {
                Vector3 ps = parent->LossyScale();
                // The same division as in SetParent: world scale divided by the parent's, with 0
                // where the parent's is 0.
                ws = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
            }
            rt->SetLocalScale(ws);
            rt->SetPosition(original->m_transform->Position());
        }
        // Active and destroy states from the new place, for the whole copy.
        struct States {
            static void Set(GameObject* go, bool parentActive, bool parentDestroying) {
                go->m_activeInHierarchy = parentActive && go->m_activeSelf;
                go->m_destroying = parentDestroying;
                for (auto& c : go->m_components)
                    if (c) c->m_destroying = parentDestroying;
                for (Transform* ch : go->m_transform->m_children)
                    Set(ch->gameObject(), go->m_activeInHierarchy, parentDestroying);
            }
        };
        // Flags are set directly for the whole copy before any hook runs, so the first Awake
        // already sees its relatives in their final state.
        States::Set(root, parent ? parent->gameObject()->m_activeInHierarchy : true,
                    parent ? parent->gameObject()->m_destroying : false);
        // All components are listed before the first Sync, so a hook that destroys another part of
        // the copy finds it in the lists.
        for (GameObject* o : *copies)
            for (auto& c : o->m_components)
                if (c && !c->m_isTransform) List(c.get());
        for (GameObject* o : *copies) {
            // A hook of an earlier copy may have killed this one.
            if (o->m_killing) continue;
            for (size_t i = 0; i < o->m_components.size(); ++i)
                if (Component* c = o->m_components[i].get()) Sync(c);
        }
    }
    // Null if the hooks destroyed the new root.
    return alive.Get();
}

// ---------------------------------------------------------------------------------------------
// frame passes

template <class F>
void SceneWorld::Walk(std::vector<Entry>& list, F&& call) {
    ++m_walking;
    // Inserts wait for the end of the walk and holes are compacted only after it: neither the
    // size nor the entries move under the loop.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Null for a component that was removed before or during this walk.
        Component* c = list[i].c;
        if (c) call(c);
    }
    // Walks can nest; only the outermost one merges, since an insert would shift the entries under
    // the others.
    if (--m_walking == 0) MergeInserts();
}

void SceneWorld::RunStarts() {
    if (m_pendingStarts.empty()) return;
    DispatchScope scope;
    // Holes have to go before the sort, because its comparison dereferences both pointers.
    std::erase(m_pendingStarts, nullptr);
    std::sort(m_pendingStarts.begin(), m_pendingStarts.end(), [](const Component* a, const Component* b) {
        return EntryLess(a->m_gameObject->m_order, a->m_order, b->m_gameObject->m_order, b->m_order);
    });
    // The size is read each time: components that a Start call brings in are appended and started
    // in this same run, after the sorted ones.
    for (size_t i = 0; i < m_pendingStarts.size(); ++i) {
        Component* c = m_pendingStarts[i];
        if (!c) continue;
        // Cleared even if the component is rejected below, so one that was disabled before its
        // start is queued again when it is next enabled.
        c->m_startQueued = false;
        m_pendingStarts[i] = nullptr;
        if (c->m_destroying || c->m_killing || !c->m_enabledCalled || c->m_started) continue;
        c->m_started = true;
        Invoke(c, "Start", [c] { c->Start(); });
    }
    m_pendingStarts.clear();
}

void SceneWorld::RunFixedUpdate() {
    DispatchScope scope;
    Walk(m_passLists[static_cast<int>(FramePass::FixedUpdate)], [](Component* c) {
        // Tested at the moment of the call, because an earlier component in the same walk may have
        // disabled or destroyed this one.
        if (c->m_started && c->m_enabledCalled && !c->m_destroying) Invoke(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    });
}

void SceneWorld::RunUpdate() {
    DispatchScope scope;
    Walk(m_passLists[static_cast<int>(FramePass::Update)], [](Component* c) {
        if (c->m_started && c->m_enabledCalled && !c->m_destroying) Invoke(c, "Update", [c] { c->Update(); });
    });
}

void SceneWorld::RunLateUpdate() {
    DispatchScope scope;
    Walk(m_passLists[static_cast<int>(FramePass::LateUpdate)], [](Component* c) {
        if (c->m_started && c->m_enabledCalled && !c->m_destroying) Invoke(c, "LateUpdate", [c] { c->LateUpdate(); });
    });
}

// Goes over the full list, not a pass list, and does not ask for m_started: an enabled component
// hears these events even before its Start. The flag is passed on for pause and focus and ignored
// for quit.
void SceneWorld::Broadcast(AppEvent ev, bool flag) {
    DispatchScope scope;
    Walk(m_list, [ev, flag](Component* c) {
        if (!c->m_enabledCalled || c->m_destroying) return;
        switch (ev) {
            case AppEvent::Pause: Invoke(c, "OnApplicationPause", [c, flag] { c->OnApplicationPause(flag); }); break;
            case AppEvent::Focus: Invoke(c, "OnApplicationFocus", [c, flag] { c->OnApplicationFocus(flag); }); break;
            case AppEvent::Quit: Invoke(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); break;
        }
    });
}

void SceneWorld::RunDeferredDestroys() {
    DispatchScope scope;
    // Delayed requests come first, so one that is due now joins m_pendingDestroys and is killed in
    // this same call.
    if (!m_delayed.empty()) {
        double now = Time::TimeSinceStart();
        for (size_t i = 0; i < m_delayed.size();) {
            if (!m_delayed[i].obj.Alive()) {
                // Erasing moves the next entry to index i, so i advances only when an entry stays.
                m_delayed.erase(m_delayed.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (m_delayed[i].at <= now) {
                Object* o = m_delayed[i].obj.Get();
                m_delayed.erase(m_delayed.begin() + static_cast<std::ptrdiff_t>(i));
                Destroy(o, 0);
            } else {
                ++i;
            }
        }
    }
    // The size is read each time, so objects that a hook destroys during this loop are killed here
    // too. A target that is already gone gives null and is skipped.
    for (size_t i = 0; i < m_pendingDestroys.size(); ++i) {
        Object* o = m_pendingDestroys[i].Get();
        if (o) Kill(o);
    }
    m_pendingDestroys.clear();
}

// ---------------------------------------------------------------------------------------------

void SceneWorld::ResetAll() {
    {
        // The scope closes before the lists are cleared below, so callbacks and frees happen while
        // the world's tables still exist. The kept scene is emptied like the others.
        DispatchScope scope;
        for (int round = 0; round < 100; ++round) {
            bool any = false;
            for (auto& [h, s] : m_scenes) {
                if (!s.roots.empty()) {
                    any = true;
                    KillSceneRoots(h);
                    break;  // the map may change in callbacks: start over
                }
            }
            if (!any) break;
        }
    }
    m_pendingDestroys.clear();
    m_delayed.clear();
    m_pendingStarts.clear();
    m_toInsert.clear();
    m_list.clear();
    for (auto& l : m_passLists) l.clear();
    // The lists are empty now, so there are no holes left to compact.
    m_listHoles = false;
    m_scenes.clear();
    // The constructor's two scenes are made again, with new handles; the counters for handles and
    // order numbers are not set back.
    m_activeScene = CreateScene("");
    m_keptScene = CreateScene(kKeptSceneName);
}

}  // namespace engine
