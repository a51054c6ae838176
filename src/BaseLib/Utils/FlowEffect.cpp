#include "BaseLib/Utils/FlowEffect.h"

#include "engine/Core/RectTransform.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

namespace BaseLib {

void FlowEffect::Start() {
    engine::Transform* t = transform();
    if (t->IsRect()) static_cast<engine::RectTransform*>(t)->SetSizeDelta({3000, 5000});
    t->SetLocalEulerAngles({0, 0, -25});
    t->SetLocalPosition(_fromPos);
}

void FlowEffect::Update() {
    float dt = engine::Time::DeltaTime();
    _dt += dt;
    if (_dt > _time) {
        _dt = 0;
        _curPos = _fromPos;
    } else {
        _curPos += _speedVec * dt;
    }
    transform()->SetLocalPosition(_curPos);
}

}  // namespace BaseLib
