// Pointer, touch and keyboard state, read per frame. A back end (the desktop window later, the
// headless UI test driver now) feeds raw events at any time; they are applied together at the start
// of the next frame's input phase, before the UI events, so that every reader of one frame sees the
// same state. Main thread only.
//
// Pointers are fingers (or the mouse) by id. The primary pointer (the mouse, or the first finger on
// a phone) is the earliest pressed pointer still down; its position stays where it was last seen
// when none is down. A press and a release fed for the same frame are both seen in that frame
// (pressed-this-frame and released-this-frame hold together). With multi-touch off only one pointer
// is followed at a time: events of other pointers are dropped while it is down.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    Vector2 pressPosition;  // where the finger went down
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Backspace, Return, Escape, Delete, LeftArrow, RightArrow };

class Input {
public:
    // One pointer's state in the current frame.
    struct Pointer {
        int id = 0;
        Vector2 position;       // now
        Vector2 delta;          // since the previous frame (zero in the frame of the press)
        Vector2 pressPosition;  // where it went down
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool canceled = false;  // released by the system (the release is not a touch-up)
        bool Held() const { return !releasedThisFrame; }
    };

    // ---- reading ----
    // Position of the primary pointer in screen pixels (origin bottom-left); without one down, where
    // the mouse was last seen.
    static Vector2 MousePosition();
    // Button 0 is the primary pointer; other buttons are never down.
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held (down this frame and not released)
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vector2 MouseScrollDelta();           // wheel movement fed for this frame

    static int TouchCount();
    static Touch GetTouch(int index);  // a default touch when out of range
    static const std::vector<Touch>& Touches();
    // Pointers of this frame in press order: those down and those released this frame.
    static const std::vector<Pointer>& Pointers();

    static bool MultiTouchEnabled();  // true unless set
    static void SetMultiTouchEnabled(bool on);

    // Text typed this frame (UTF-8) and keys pressed this frame.
    static const std::string& InputString();
    static bool GetKeyDown(KeyCode key);

    // ---- feeding ----
    static void FeedPointerDown(int id, Vector2 position);
    static void FeedPointerMove(int id, Vector2 position);
    static void FeedPointerUp(int id, Vector2 position);
    static void FeedPointerCancel(int id);
    // Where the mouse is while no pointer is down (the wheel acts there); ignored while one is down.
    static void FeedMousePosition(Vector2 position);
    static void FeedScroll(Vector2 delta);
    static void FeedText(std::string_view utf8);
    static void FeedKey(KeyCode key);

    // Forgets every pointer, queued event and key; multi-touch back on (tests).
    static void Reset();

    // Applies the queued events; run by the input phase hook (installed on first use).
    struct Loop {
        static void BeginFrame();
    };
};

}  // namespace engine
