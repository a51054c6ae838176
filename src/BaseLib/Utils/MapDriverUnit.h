// One scenery piece of a scrolling map layer: slides along its local X axis at `speed` from
// `start` towards `end` and jumps back to `start` once it passes `end` (the overshoot is dropped).
// Filled from the map content.
#pragma once

#include "engine/Core/GameObject.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

namespace BaseLib {

class MapDriverUnit {
public:
    engine::Ref<engine::GameObject> node;  // the piece that scrolls
    float start = 0;  // local X it starts at and jumps back to
    float end = 0;    // local X beyond which it jumps back
    float speed = 0;  // local units per second along +X (negative: towards -X)
    engine::Vector3 _localPosition;         // the local position last written
    engine::Ref<engine::Transform> _transform;  // the transform of `node`, taken by Start

    // Takes the node's transform and puts the piece at local X = `start` (y and z kept). A missing
    // node is reported and the piece stays still.
    void Start();
    // Moves the piece by speed * dt along local X; past `end` (strictly, in the direction from
    // `start` to `end`) it starts again. Does nothing for a piece not started or whose node is gone.
    void UpdateMove(float dt);
};

}  // namespace BaseLib
