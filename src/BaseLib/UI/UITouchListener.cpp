/*
 * Joins two input paths: the pointer-down event stores the raycast hits of a press, and Update
 * polls mouse button 0 and uses those hits to decide whether the press belongs to this element. A
 * match in TouchInvalid uses the hits up, and _touchBegan then carries the sequence across frames
 * until the release or OnDisable. Start must have cached the rectangle before Update does
 * anything.
 */
#include "BaseLib/UI/UITouchListener.h"

#include "engine/Rendering/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransformUtility.h"

namespace BaseLib {

namespace {

// Calls a copy, so that a callback may clear or replace its own slot.
template <class F, class... A>
void Call(const F& slot, A&&... args) {
    if (!slot) return;
    F f = slot;
    f(std::forward<A>(args)...);
}

}  // namespace

void UITouchListener::Start() {
    engine::Transform* t = transform();
    // On a plain transform _rect stays null and Update returns at once; click and press events are
    // still forwarded.
    _rect = t->IsRect() ? static_cast<engine::RectTransform*>(t) : nullptr;
    engine::GameObject* cam = engine::GameObject::Find(kUICameraPath);
    _uiCamera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
}

void UITouchListener::OnPointerClick(engine::PointerEventData& eventData) { Call(PointerClickHandler, eventData); }

void UITouchListener::OnPointerDown(engine::PointerEventData& eventData) {
    engine::EventSystem::RaycastAll(eventData, _raycastResults);
    Call(PointerDownHandler, eventData);
}

void UITouchListener::RemoveAllListeners() {
    PointerClickHandler = nullptr;
    PointerDownHandler = nullptr;
    OnTouchBegin = nullptr;
    OnTouchMove = nullptr;
    OnTouchEnd = nullptr;
    OnTouchCancel = nullptr;
}

bool UITouchListener::TouchInvalid() {
    const engine::GameObject* self = gameObject();
    for (const engine::RaycastResult& r : _raycastResults) {
        if (r.gameObject == self) {
            // Emptying the list lets one stored press begin only one sequence. The loop must end
            // right here, since clearing invalidates its iterator.
            _raycastResults.clear();
            return true;
        }
    }
    return false;
}

bool UITouchListener::TouchInside(const engine::Camera* uiCamera, const engine::RectTransform* rect,
                                  engine::Vector3 screenPos) {
    if (!uiCamera || !rect) return false;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screenPos.x, screenPos.y}, uiCamera,
                                                                         local))
        return false;
    // The rectangle relative to its pivot: for a centred pivot |x| <= width / 2 and |y| <= height / 2.
    return rect->GetRect().Contains(local);
}

engine::Vector3 UITouchListener::ToWorld(engine::Vector3 screen) const {
    const engine::Camera* cam = _uiCamera.Get();
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void UITouchListener::Update() {
    if (!_rect) return;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    const bool held = engine::Input::GetMouseButton(0);
    const bool released = engine::Input::GetMouseButtonUp(0);
    if (!pressed && !held && !released) return;

    const engine::Vector2 pointer = engine::Input::MousePosition();
    const engine::Vector3 screen{pointer.x, pointer.y, 0};
    const engine::Vector3 world = ToWorld(screen);

    if (pressed && TouchInvalid()) {
        _touchBegan = true;
        Call(OnTouchBegin, screen, world);
        // Storing the press position keeps the press frame from also counting as a move.
        _lastTouch = screen;
    }
    if (!_touchBegan) return;
    // From (100, 200) to (103, 204) the squared length is 25, so a move is sent; an unchanged
    // position gives 0.
    if (held && (screen - _lastTouch).SqrMagnitude() > 0) {
        Call(OnTouchMove, screen, world);
        _lastTouch = screen;
    }
    if (released) {
        const auto& pointers = engine::Input::Pointers();
        // With no pointers listed the release counts as not cancelled, and the position alone
        // decides.
        const bool canceled = !pointers.empty() && pointers.front().canceled;
        // Without a UI camera TouchInside answers false, so the release goes to OnTouchCancel.
        if (!canceled && TouchInside(_uiCamera.Get(), _rect.Get(), screen))
            Call(OnTouchEnd, screen, world);
        else
            Call(OnTouchCancel, screen, world);
        // Cleared after the callback, so TouchBegan() is still true inside an end or cancel
        // handler.
        _touchBegan = false;
    }
}

void UITouchListener::OnDisable() {
    _touchBegan = false;
    // Drops unused hits too, so a press stored before disabling cannot begin a sequence later.
    _raycastResults.clear();
}

}  // namespace BaseLib
