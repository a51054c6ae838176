/*
 * Buffers raw input events and turns them into one consistent state per frame. The Feed functions
 * only append to a queue; the input-phase hook, added by the first feed, runs Loop::BeginFrame,
 * which drops old releases, applies the queue through Apply and rebuilds the touch list. The read
 * functions return what the last BeginFrame left, so a fed event is not visible until the next
 * one. All of it shares one static State.
 */
#include "engine/Input/Input.h"

#include <algorithm>

#include "engine/Core/FrameHooks.h"

namespace engine {

namespace {

// One queued event. For Scroll, position carries the wheel movement instead of a place.
struct Event {
    enum class Kind { Down, Move, Up, Cancel, Hover, Scroll, Text, Key } kind;
    int id = 0;
    Vector2 position;
    std::string text;
    KeyCode key = KeyCode::Return;
};

struct State {
    std::vector<Input::Pointer> pointers;
    std::vector<Touch> touches;
    std::vector<Event> queue;
    std::vector<Event> carry;  // events left for the next frame
    // Each pointer's position at the start of the frame, index for index with pointers; both
    // vectors must grow and shrink together.
    std::vector<Vector2> previous;
    std::vector<KeyCode> keys;
    std::string text;
    Vector2 lastPrimary;
    Vector2 scroll;
    bool multiTouch = true;
    bool hooked = false;
};

State& S() {
    static State s;
    return s;
}

// Orders the input phase so that UI events (order 0) see this frame's state.
constexpr int kInputHookOrder = -1000;

void EnsureHooked() {
    State& s = S();
    if (s.hooked) return;
    s.hooked = true;
    AddFrameHook(FramePhase::Input, [] { Input::Loop::BeginFrame(); }, kInputHookOrder);
}

Input::Pointer* FindPointer(int id) {
    for (auto& p : S().pointers)
        if (p.id == id) return &p;
    return nullptr;
}

void Queue(Event e) {
    EnsureHooked();
    S().queue.push_back(std::move(e));
}

// Applies one event; false when it has to wait for the next frame (a new press of a pointer that
// was released in this frame).
bool Apply(const Event& e) {
    State& s = S();
    switch (e.kind) {
        case Event::Kind::Down: {
            Input::Pointer* p = FindPointer(e.id);
            if (p) {
                // A released pointer stays listed until the next BeginFrame. Pressing it again now
                // would overwrite that release before anyone read it, so the press waits.
                if (p->releasedThisFrame) return false;
                p->position = e.position;  // a second press without a release: treated as a move
                return true;
            }
            if (!s.multiTouch) {
                // With multi-touch off, a dropped press creates no pointer, so the later moves and
                // release of that id find nothing and are ignored too.
                for (auto& q : s.pointers)
                    if (!q.releasedThisFrame) return true;  // another pointer is followed: dropped
                if (!s.pointers.empty()) return false;      // one released this frame: next frame
            }
            Input::Pointer np;
            np.id = e.id;
            np.position = e.position;
            np.pressPosition = e.position;
            np.pressedThisFrame = true;
            s.pointers.push_back(np);
            s.previous.push_back(e.position);
            return true;
        }
        case Event::Kind::Move:
            if (Input::Pointer* p = FindPointer(e.id); p && !p->releasedThisFrame) p->position = e.position;
            return true;
        case Event::Kind::Up:
        case Event::Kind::Cancel:
            if (Input::Pointer* p = FindPointer(e.id); p && !p->releasedThisFrame) {
                // A cancel event carries no position, so the pointer keeps its last one.
                if (e.kind == Event::Kind::Up) p->position = e.position;
                p->releasedThisFrame = true;
                p->canceled = e.kind == Event::Kind::Cancel;
            }
            return true;
        case Event::Kind::Hover:
            if (s.pointers.empty()) s.lastPrimary = e.position;
            return true;
        case Event::Kind::Scroll:
            s.scroll += e.position;
            return true;
        case Event::Kind::Text:
            s.text += e.text;
            return true;
        case Event::Kind::Key:
            s.keys.push_back(e.key);
            return true;
    }
    return true;
}

}  // namespace

void Input::Loop::BeginFrame() {
    State& s = S();
    // Pointers released in the previous frame are gone now.
    for (size_t i = s.pointers.size(); i-- > 0;) {
        // Walks from the back so that erasing does not shift the entries still to be checked.
        if (s.pointers[i].releasedThisFrame) {
            s.pointers.erase(s.pointers.begin() + static_cast<std::ptrdiff_t>(i));
            s.previous.erase(s.previous.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < s.pointers.size(); ++i) {
        s.pointers[i].pressedThisFrame = false;
        // Taken before this frame's events are applied, so that delta covers all of them together.
        s.previous[i] = s.pointers[i].position;
    }
    s.scroll = {};
    s.text.clear();
    s.keys.clear();

    // Events that had to wait come first, then those fed since.
    s.carry.swap(s.queue);
    // After the swap the queue holds the waiting events and carry the newly fed ones, which are
    // appended behind them.
    for (auto& e : s.carry) s.queue.push_back(std::move(e));
    s.carry.clear();
    size_t applied = 0;
    // Stops at the first event that must wait and holds back everything after it, other pointers
    // and text included, so order is kept. Two taps of one finger fed together, down, up, down,
    // up, become one tap in this frame and one in the next.
    for (; applied < s.queue.size(); ++applied)
        if (!Apply(s.queue[applied])) break;
    for (size_t i = applied; i < s.queue.size(); ++i) s.carry.push_back(std::move(s.queue[i]));
    s.queue.clear();

    s.touches.clear();
    for (size_t i = 0; i < s.pointers.size(); ++i) {
        Pointer& p = s.pointers[i];
        // A pointer pressed this frame gets zero delta even if it also moved, matching the phase
        // chosen below.
        p.delta = p.pressedThisFrame ? Vector2{} : p.position - s.previous[i];
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        t.deltaPosition = p.delta;
        t.pressPosition = p.pressPosition;
        // Release wins over press: a tap that falls within one frame is reported as Ended or
        // Canceled, never as Began, though the pointer has both flags set.
        if (p.releasedThisFrame)
            t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (p.pressedThisFrame)
            t.phase = TouchPhase::Began;
        else
            t.phase = p.delta == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        s.touches.push_back(t);
    }
    // Remembered so that MousePosition still answers once the list is empty.
    if (!s.pointers.empty()) s.lastPrimary = s.pointers.front().position;
}

Vector2 Input::MousePosition() { return S().pointers.empty() ? S().lastPrimary : S().pointers.front().position; }

bool Input::GetMouseButtonDown(int button) {
    // Looks at the front pointer only: a second finger pressed while the first is listed does not
    // count as a button press.
    return button == 0 && !S().pointers.empty() && S().pointers.front().pressedThisFrame;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && !S().pointers.empty() && !S().pointers.front().releasedThisFrame;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && !S().pointers.empty() && S().pointers.front().releasedThisFrame;
}

Vector2 Input::MouseScrollDelta() { return S().scroll; }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return S().touches; }
const std::vector<Input::Pointer>& Input::Pointers() { return S().pointers; }
bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }
const std::string& Input::InputString() { return S().text; }

bool Input::GetKeyDown(KeyCode key) {
    const auto& k = S().keys;
    return std::find(k.begin(), k.end(), key) != k.end();
}

void Input::FeedPointerDown(int id, Vector2 position) { Queue({Event::Kind::Down, id, position, {}, {}}); }
void Input::FeedPointerMove(int id, Vector2 position) { Queue({Event::Kind::Move, id, position, {}, {}}); }
void Input::FeedPointerUp(int id, Vector2 position) { Queue({Event::Kind::Up, id, position, {}, {}}); }
void Input::FeedPointerCancel(int id) { Queue({Event::Kind::Cancel, id, {}, {}, {}}); }
void Input::FeedMousePosition(Vector2 position) { Queue({Event::Kind::Hover, 0, position, {}, {}}); }
void Input::FeedScroll(Vector2 delta) { Queue({Event::Kind::Scroll, 0, delta, {}, {}}); }
// Copies the text, so the caller's buffer need not live until the next frame.
void Input::FeedText(std::string_view utf8) { Queue({Event::Kind::Text, 0, {}, std::string(utf8), {}}); }
void Input::FeedKey(KeyCode key) { Queue({Event::Kind::Key, 0, {}, {}, key}); }

void Input::Reset() {
    State& s = S();
    bool hooked = s.hooked;
    s = State{};
    // The frame hook stays registered, so the flag must survive. Otherwise the next feed would add
    // a second hook, and its BeginFrame would wipe the text, keys and releases the first had just
    // prepared.
    s.hooked = hooked;
}

}  // namespace engine
