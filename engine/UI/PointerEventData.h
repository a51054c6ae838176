// What the event system knows about one pointer (finger or mouse) at an event: where it is and was
// pressed, what was hit, and which objects took the press and the drag.
#pragma once

#include <vector>

#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/UI/RaycastResult.h"

namespace engine {

class GameObject;
class Camera;

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;       // now, in screen pixels
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the pointer went down
    Vector2 scrollDelta;    // for scroll events

    RaycastResult pointerCurrentRaycast;  // topmost element under `position` at this event
    RaycastResult pointerPressRaycast;    // topmost element under the press
    // Everything under the pointer at the press, topmost first.
    std::vector<RaycastResult> hits;

    Ref<GameObject> pointerPress;     // the object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that gets the drag events
    Camera* pressEventCamera = nullptr;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a handler may turn it off in OnInitializePotentialDrag
    int clickCount = 0;
    double clickTime = 0;  // unscaled time of the last click

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    // Set by a handler to mark the event as consumed (informational).
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
