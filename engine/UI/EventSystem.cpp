/*
 * Turns each frame's pointer and wheel input into calls on UI handlers. Install adds frame hooks
 * that bring canvases up to date and run Process, which takes each pointer through press, move and
 * release in that order. The press records which objects were hit, pressed and may be dragged;
 * move and release act on that record instead of searching again for those targets. All of it
 * shares one static State, including the selection and the reusable buffers.
 */
#include "engine/UI/EventSystem.h"

#include <algorithm>

#include "engine/Rendering/Camera.h"
#include "engine/Core/FrameHooks.h"
#include "engine/Input/Input.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"

namespace engine {

namespace {

constexpr double kDoubleClickSeconds = 0.3;

// Per-pointer record, kept after release and reused when the same id returns. `active` is true
// only between a press that was processed and its release.
struct PointerState {
    PointerEventData data;
    Vector2 lastPosition;
    bool active = false;
};

struct State {
    bool installed = false;
    bool enabled = true;
    int threshold = EventSystem::kDefaultDragThreshold;
    std::vector<std::unique_ptr<PointerState>> pointers;
    // Shared by RaycastTop and ProcessRelease and overwritten by each call, so take a copy of a
    // result before running handlers.
    std::vector<RaycastResult> scratchHits;
    std::vector<std::unique_ptr<std::vector<Component*>>> scratch;
    size_t scratchUsed = 0;
    Ref<GameObject> selected;
    // True while select and deselect handlers run; blocks nested selection changes.
    bool selecting = false;
    PointerEventData scrollData;
};

State& S() {
    static State s;
    return s;
}

PointerState& StateFor(int id) {
    for (auto& p : S().pointers)
        if (p->data.pointerId == id) return *p;
    // Held by pointer so that references to a state stay valid when the vector grows.
    S().pointers.push_back(std::make_unique<PointerState>());
    PointerState& p = *S().pointers.back();
    p.data.pointerId = id;
    return p;
}

// Canvas order key: overlays above camera canvases, then camera depth, then sorting order.
struct CanvasKey {
    int overlay;
    float cameraDepth;
    int sortingOrder;
};

CanvasKey KeyOf(const RaycastResult& r) {
    return {r.eventCamera ? 0 : 1, r.eventCamera ? r.eventCamera->Depth() : 0.0f, r.sortingOrder};
}

// Each key decides only when the earlier ones tie, so an overlay canvas with sorting order 0 still
// beats a camera canvas with order 10. Larger values come first except for distance, where the
// nearer hit wins.
bool Above(const RaycastResult& a, const RaycastResult& b) {
    CanvasKey ka = KeyOf(a), kb = KeyOf(b);
    if (ka.overlay != kb.overlay) return ka.overlay > kb.overlay;
    if (ka.cameraDepth != kb.cameraDepth) return ka.cameraDepth > kb.cameraDepth;
    if (ka.sortingOrder != kb.sortingOrder) return ka.sortingOrder > kb.sortingOrder;
    if (a.canvasRank != b.canvasRank) return a.canvasRank > b.canvasRank;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

void ProcessPress(PointerEventData& e) {
    State& s = S();
    e.eligibleForClick = true;
    e.dragging = false;
    e.useDragThreshold = true;
    e.used = false;
    e.pressPosition = e.position;
    e.delta = {};
    EventSystem::RaycastAll(e.position, e.hits);
    e.pointerCurrentRaycast = e.hits.empty() ? RaycastResult{} : e.hits.front();
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.pressEventCamera = e.pointerCurrentRaycast.eventCamera;
    GameObject* hit = e.pointerCurrentRaycast.gameObject;

    // Pressing inside the selected object keeps it selected; pressing elsewhere, or on nothing,
    // clears it. This precedes the pointer-down handlers, so one of them can make a new selection
    // that lasts.
    if (s.selected.Alive() && EventSystem::GetEventHandler<ISelectHandler>(hit) != s.selected.Get())
        EventSystem::SetSelectedGameObject(nullptr);

    GameObject* pressed =
        EventSystem::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no pointer-down handler, the nearest click handler is recorded instead, so the release
    // can still match it and send a click.
    if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(hit);

    double now = Time::UnscaledTime();
    if (pressed && e.pointerPress.Raw() == pressed && now - e.clickTime < kDoubleClickSeconds)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;

    e.pointerPress = Ref<GameObject>(pressed);
    e.rawPointerPress = Ref<GameObject>(hit);
    // The drag target is looked up separately and may be a different object from the pressed one,
    // such as a scrolling area around a button.
    GameObject* drag = EventSystem::GetEventHandler<IDragHandler>(hit);
    e.pointerDrag = Ref<GameObject>(drag);
    if (drag)
        EventSystem::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void ProcessMove(PointerState& st) {
    PointerEventData& e = st.data;
    bool moved = e.position != st.lastPosition;
    st.lastPosition = e.position;
    GameObject* drag = e.pointerDrag.Get();
    if (!moved || !drag) return;
    const float t = static_cast<float>(S().threshold);
    // The distance is measured from the press position, so slow movement adds up over frames.
    // Squares are compared to avoid a root: with a threshold of 10, an offset of (6, 8) gives 100
    // >= 100 and starts the drag. Clearing useDragThreshold in the potential-drag handler makes
    // any movement enough.
    if (!e.dragging && (!e.useDragThreshold || (e.pressPosition - e.position).SqrMagnitude() >= t * t)) {
        // Handlers of this event still see `dragging` as false; the first OnDrag follows in the
        // same call.
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        e.eligibleForClick = false;  // a drag never ends in a click
    }
    if (!e.dragging) return;
    // When another object takes the drag, the pressed one gets its pointer-up now and is
    // forgotten, so the release sends it neither a second one nor a click. If both are the same
    // object, the press lasts until release.
    if (GameObject* press = e.pointerPress.Get(); press != e.pointerDrag.Get()) {
        if (press) EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress.Reset();
        e.rawPointerPress.Reset();
    }
    // Read again because the handlers above may have destroyed the object.
    if (GameObject* d = e.pointerDrag.Get())
        EventSystem::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void ProcessRelease(PointerEventData& e, bool canceled) {
    State& s = S();
    EventSystem::RaycastAll(e.position, s.scratchHits);
    e.pointerCurrentRaycast = s.scratchHits.empty() ? RaycastResult{} : s.scratchHits.front();
    // Held as a reference since the pointer-up handler may destroy the object under the pointer;
    // `press` is fetched again below for the same reason.
    Ref<GameObject> over(e.pointerCurrentRaycast.gameObject);
    GameObject* press = e.pointerPress.Get();
    if (press) EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(over.Get());
    press = e.pointerPress.Get();
    // A click needs the same handler at both ends: pressing a button's label and releasing on its
    // background counts, releasing outside does not. A canceled pointer gets no click but still
    // gets pointer-up and end-drag.
    if (press && press == clickHandler && e.eligibleForClick && !canceled)
        EventSystem::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (GameObject* drag = e.pointerDrag.Get(); drag && e.dragging)
        EventSystem::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared only after the handlers have run, so they can still read the press and drag data.
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
    e.pointerDrag.Reset();
}

}  // namespace

void EventSystem::Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    // Hit tests need current rectangles; without pointer activity the frame's later updates do.
    AddFrameHook(FramePhase::Input, [] {
        if (!Input::Pointers().empty() || Input::MouseScrollDelta() != Vector2{}) Canvas::ForceUpdateCanvases();
    }, -500);
    AddFrameHook(FramePhase::Input, [] { EventSystem::Process(); }, 0);
    AddFrameHook(FramePhase::Update, [] { Canvas::ForceUpdateCanvases(); }, 1000);
    AddFrameHook(FramePhase::EndOfFrame, [] { Canvas::ForceUpdateCanvases(); }, 1000);
}

bool EventSystem::Enabled() { return S().enabled; }
void EventSystem::SetEnabled(bool on) { S().enabled = on; }
int EventSystem::PixelDragThreshold() { return S().threshold; }
// Negative values become 0, with which the first actual movement starts a drag.
void EventSystem::SetPixelDragThreshold(int pixels) { S().threshold = pixels < 0 ? 0 : pixels; }

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) {
    results.clear();
    const auto& raycasters = GraphicRaycaster::All();
    for (size_t i = 0; i < raycasters.size(); ++i) {
        size_t from = results.size();
        raycasters[i]->Raycast(screen, results);
        // Tags the hits just appended with their raycaster's index, which Above uses to break
        // ties: if the first adds three hits and the second two, entries 0 to 2 get rank 0 and
        // entries 3 and 4 get rank 1.
        for (size_t k = from; k < results.size(); ++k) results[k].canvasRank = static_cast<int>(i);
    }
    std::sort(results.begin(), results.end(), Above);
}

RaycastResult EventSystem::RaycastTop(Vector2 screen) {
    RaycastAll(screen, S().scratchHits);
    return S().scratchHits.empty() ? RaycastResult{} : S().scratchHits.front();
}

bool EventSystem::IsPointerOverGameObject() { return RaycastTop(Input::MousePosition()).IsValid(); }

GameObject* EventSystem::CurrentSelectedGameObject() { return S().selected.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    State& s = S();
    if (s.selecting) return;  // a select or deselect handler changing the selection again
    if (s.selected.Get() == go) return;
    s.selecting = true;
    GameObject* old = s.selected.Get();
    // Stored before the handlers run, so both of them already see the new selection.
    s.selected = Ref<GameObject>(go);
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    s.selecting = false;
}

const PointerEventData* EventSystem::PointerData(int pointerId) {
    for (auto& p : S().pointers)
        if (p->active && p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

void EventSystem::Process() {
    State& s = S();
    const auto& pointers = Input::Pointers();
    // States of pointers that Input no longer has (an input reset) end without events.
    for (auto& st : s.pointers) {
        bool present = false;
        for (const auto& p : pointers) present = present || p.id == st->data.pointerId;
        if (!present) st->active = false;
    }
    // Placed after the loop above so that pointers which vanish while the system is off are still
    // marked inactive.
    if (!s.enabled) return;
    for (size_t i = 0; i < pointers.size(); ++i) {
        // A copy, so the handlers called below cannot alter it midway.
        const Input::Pointer p = Input::Pointers()[i];
        PointerState& st = StateFor(p.id);
        PointerEventData& e = st.data;
        if (p.pressedThisFrame) {
            // The press is handled where it happened, and the current position is applied
            // afterwards. A pointer pressed at (100, 100) and now at (100, 130) therefore counts
            // as moved in the same frame, and a quick tap can run press, move and release in one
            // pass.
            e.position = p.pressPosition;
            st.lastPosition = p.pressPosition;
            st.active = true;
            ProcessPress(e);
        }
        if (!st.active) continue;  // pressed while the event system was off
        e.position = p.position;
        e.delta = p.delta;
        ProcessMove(st);
        if (p.releasedThisFrame) {
            ProcessRelease(e, p.canceled);
            st.active = false;
        }
    }
    Vector2 wheel = Input::MouseScrollDelta();
    if (wheel != Vector2{}) {
        // The wheel has its own event data, so scrolling does not disturb a press or drag in
        // progress.
        PointerEventData& e = s.scrollData;
        e.position = Input::MousePosition();
        e.scrollDelta = wheel;
        e.delta = {};
        RaycastAll(e.position, e.hits);
        e.pointerCurrentRaycast = e.hits.empty() ? RaycastResult{} : e.hits.front();
        ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject,
                                         [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

// Leaves `installed` set because the frame hooks stay registered; a later Install must not add
// them twice.
void EventSystem::Reset() {
    State& s = S();
    s.pointers.clear();
    s.selected.Reset();
    s.selecting = false;
    s.enabled = true;
    s.threshold = kDefaultDragThreshold;
}

// Hands out buffers like a stack, so an event sent from inside a handler gets its own list. The
// buffer is not emptied here and may hold old entries. Growing the pool moves only the pointers,
// so buffers already handed out stay valid.
std::vector<Component*>& EventSystem::AcquireScratch() {
    State& s = S();
    if (s.scratchUsed == s.scratch.size()) s.scratch.push_back(std::make_unique<std::vector<Component*>>());
    return *s.scratch[s.scratchUsed++];
}

// Gives back the most recently acquired buffer, so each acquire needs exactly one release, in
// reverse order.
void EventSystem::ReleaseScratch() { --S().scratchUsed; }

}  // namespace engine
