// Hands the current touches to one callback every frame in which at least one touch is on the
// screen (the frame of a release included: the touch is then in its Ended or Canceled phase), and
// not at all on frames without touches. OnTouchBegin, OnTouchMove and OnTouchEnd are slots kept for
// the screens that set them; this component never calls them.
//
// The callbacks are single slots set by code; copies of the component start without any.
#pragma once

#include <functional>
#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Input/Input.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"

namespace engine {
class Camera;
}

namespace BaseLib {

class TouchListener : public engine::ComponentT<TouchListener> {
public:
    static constexpr const char* kUICameraPath = "UIRoot/UICamera";

    using TriggerHandler = std::function<void(const std::vector<engine::Touch>&)>;
    using TouchHandler = std::function<void(engine::Vector3, engine::Vector3)>;

    TouchListener() = default;
    TouchListener(const TouchListener& o) : engine::ComponentT<TouchListener>(o) {}

    TriggerHandler OnTouchTrigger;
    TouchHandler OnTouchBegin;
    TouchHandler OnTouchMove;
    TouchHandler OnTouchEnd;

    // Clears OnTouchBegin, OnTouchMove and OnTouchEnd; OnTouchTrigger stays.
    void RemoveAllListeners();
    engine::Camera* UICamera() const { return _uiCamera.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _uiCamera;
};

}  // namespace BaseLib
