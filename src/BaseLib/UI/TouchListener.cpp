/*
 * Looks up the UI camera once at start, then polls the input each frame and passes the touch list
 * on.
 */
#include "BaseLib/UI/TouchListener.h"

#include "engine/Rendering/Camera.h"
#include "engine/Core/GameObject.h"

namespace BaseLib {

void TouchListener::Start() {
    engine::GameObject* cam = engine::GameObject::Find(kUICameraPath);
    // Null when the path finds no object or that object has no camera.
    _uiCamera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
}

void TouchListener::Update() {
    if (engine::Input::TouchCount() <= 0 || !OnTouchTrigger) return;
    TriggerHandler f = OnTouchTrigger;  // the callback may clear its own slot
    f(engine::Input::Touches());
}

void TouchListener::RemoveAllListeners() {
    OnTouchBegin = nullptr;
    OnTouchMove = nullptr;
    OnTouchEnd = nullptr;
}

}  // namespace BaseLib
