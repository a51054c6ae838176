// The UI event system: turns the pointers of engine::Input into UI events, in the input phase of each
// frame (before Starts, physics and frame updates). Per pointer and frame:
//   press    hit test at the press position; the topmost element's nearest IPointerDownHandler (from
//            the element upwards) gets OnPointerDown and takes the press (without one, the nearest
//            click handler takes it); the nearest IDragHandler is remembered as the drag target and
//            gets OnInitializePotentialDrag. A press elsewhere than on the selected object's
//            selectable clears the selection.
//   move     once the pointer is `PixelDragThreshold` pixels away from the press position, the drag
//            target gets OnBeginDrag; while dragging, each frame the pointer moved gives OnDrag. When
//            the drag target is not the press target, the press target gets OnPointerUp at the start
//            of the drag. Once a drag has begun, the release gives no click.
//   release  the press target gets OnPointerUp, then OnPointerClick when the click handler of the
//            element under the release is that same object (and no drag took the press); then
//            OnEndDrag for a drag in progress.
//   scroll   the wheel delta of the frame goes to the nearest IScrollHandler under the primary pointer.
// A pointer cancelled by the system gets the up and end-drag events but never a click. Handlers get
// the events in the order above even when press, move and release come in one frame.
//
// Hit tests go over every GraphicRaycaster: canvases by their camera (screen overlays above camera
// canvases, higher camera depth above lower), then by sorting order (a nested canvas that overrides
// sorting counts with its own), then by draw order within the canvas; the result list is topmost
// first, the reverse of the draw order.
#pragma once

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Math.h"
#include "engine/Core/SceneWorld.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RaycastResult.h"

namespace engine {

class EventSystem {
public:
    static constexpr int kDefaultDragThreshold = 10;

    // Installs the frame hooks of the UI (canvas updates and event processing); done by the first
    // canvas that is enabled, harmless to repeat.
    static void Install();

    static bool Enabled();
    static void SetEnabled(bool on);  // off: pointers are ignored (no events)
    static int PixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);

    // Every element under the point, topmost first (replaces the list's contents).
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& results);
    static void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
        RaycastAll(eventData.position, results);
    }
    // The topmost element under the point (an invalid result when there is none).
    static RaycastResult RaycastTop(Vector2 screen);
    // True when some element catches touches under the primary pointer.
    static bool IsPointerOverGameObject();

    static GameObject* CurrentSelectedGameObject();
    // Sends OnDeselect to the old and OnSelect to the new selection.
    static void SetSelectedGameObject(GameObject* go);

    // The state of a pointer known to the event system (nullptr when it is not down).
    static const PointerEventData* PointerData(int pointerId);

    // Runs one frame of events (the input-phase hook calls it).
    static void Process();
    // Forgets pointer states and the selection; back to the default threshold (tests).
    static void Reset();

    // ---- dispatch helpers, also for components that forward events ----
    // The nearest object from `go` upwards with an active and enabled component implementing H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go);
    // Calls `f(handler)` on every active and enabled H of `go`; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& f);
    // Execute on the nearest object that handles H; returns that object (nullptr if none).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f);

private:
    static std::vector<Component*>& AcquireScratch();
    static void ReleaseScratch();
    static bool Handles(Component* c) { return c && c->IsActiveAndEnabled(); }
};

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    std::vector<Component*>& comps = AcquireScratch();
    GameObject* found = nullptr;
    for (Transform* t = go ? go->transform() : nullptr; t && !found; t = t->Parent()) {
        t->gameObject()->GetComponents<Component>(comps);
        for (Component* c : comps)
            if (dynamic_cast<H*>(c) && Handles(c)) {
                found = t->gameObject();
                break;
            }
    }
    ReleaseScratch();
    return found;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* go, F&& f) {
    if (!go) return false;
    SceneWorld::DispatchScope scope;  // a handler may destroy the object
    std::vector<Component*>& comps = AcquireScratch();
    go->GetComponents<Component>(comps);
    Ref<GameObject> alive(go);
    bool any = false;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        // A handler may destroy the object or switch other handlers off.
        if (!alive.Alive() || go->IsBeingDestroyed()) break;
        if (H* h = dynamic_cast<H*>(c); h && Handles(c)) {
            any = true;
            f(*h);
        }
    }
    ReleaseScratch();
    return any;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, std::forward<F>(f));
    return target;
}

}  // namespace engine
