// Slides a large tilted screen element diagonally across the screen in a 25-second loop. At its
// first frame the element becomes 3000 x 5000, turned to (0, 0, -25) and placed at _fromPos; every
// frame it moves by _speedVec per second and jumps back to _fromPos once the loop time exceeds 25 s.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"

namespace BaseLib {

class FlowEffect : public engine::ComponentT<FlowEffect> {
public:
    static constexpr float _time = 25;  // loop length, seconds

    engine::Vector3 _fromPos{-408, -877, 0};
    engine::Vector3 _toPos{346, 740, 0};  // _fromPos + _speedVec * _time; the motion does not read it
    engine::Vector3 _curPos = _fromPos;
    engine::Vector3 _speedVec{30.16f, 64.68f, 0};  // per second
    float _dt = 0;  // seconds since the loop began

protected:
    void Start() override;
    void Update() override;
};

}  // namespace BaseLib
