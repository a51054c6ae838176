// Touches on one screen element: turns the primary pointer (mouse button 0, the first finger on a
// phone) into a begin, move, end-or-cancel sequence with screen and world positions, and forwards
// the element's click and press events of the UI event system.
//
// A sequence begins only with a press whose pointer-down event reached this element (this object
// is among the elements under the pointer of that press), in the frame of the press; presses
// elsewhere are ignored, even when the pointer then moves onto the element. Every change of the
// pointer position while held is a move (holding still is none). The release ends the sequence
// wherever it is: OnTouchEnd when it is inside the element's rectangle (TouchInside), OnTouchCancel
// otherwise or when the system cancelled the pointer. Screen positions are pixels with z = 0; world
// positions are them converted by the UI camera ("UIRoot/UICamera"; the screen position itself
// without one). No distance or time thresholds of its own: what counts as a click or a press is
// the event system's.
//
// The callbacks are single slots set by code; copies of the component start without any.
#pragma once

#include <functional>
#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/RaycastResult.h"

namespace engine {
class Camera;
class PointerEventData;
class RectTransform;
}  // namespace engine

namespace BaseLib {

class UITouchListener : public engine::ComponentT<UITouchListener>,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler {
public:
    static constexpr const char* kUICameraPath = "UIRoot/UICamera";

    using PointerHandler = std::function<void(engine::PointerEventData&)>;
    // (screen position, world position)
    using TouchHandler = std::function<void(engine::Vector3, engine::Vector3)>;

    UITouchListener() = default;
    UITouchListener(const UITouchListener& o) : engine::ComponentT<UITouchListener>(o) {}

    PointerHandler PointerClickHandler;
    PointerHandler PointerDownHandler;
    TouchHandler OnTouchBegin;
    TouchHandler OnTouchMove;
    TouchHandler OnTouchEnd;
    TouchHandler OnTouchCancel;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Keeps every element under the pointer of the press (for TouchInvalid), then forwards.
    void OnPointerDown(engine::PointerEventData& eventData) override;

    // Clears all six callbacks.
    void RemoveAllListeners();
    // True when this object is among the elements hit by the last press that reached it; the list
    // is emptied then. False otherwise (the list is kept).
    bool TouchInvalid();
    // Whether the screen point, converted through the camera into the rectangle's local space, lies
    // within the rectangle, edges included (with a centred pivot: |local x| at most half the width
    // and |local y| at most half the height). False without a camera or rectangle.
    static bool TouchInside(const engine::Camera* uiCamera, const engine::RectTransform* rect, engine::Vector3 screenPos);

    bool TouchBegan() const { return _touchBegan; }

protected:
    void Start() override;
    void Update() override;
    // A sequence under way is dropped quietly, so that a later release does not end it.
    void OnDisable() override;

private:
    engine::Vector3 ToWorld(engine::Vector3 screen) const;

    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Camera> _uiCamera;
    bool _touchBegan = false;
    engine::Vector3 _lastTouch;
    std::vector<engine::RaycastResult> _raycastResults;
};

}  // namespace BaseLib
