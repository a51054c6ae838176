// One scrolling layer of a map: its kind and its pieces. A Follow layer moves only until the
// battle time it was stepped for since its last reset exceeds kFollowDuration. Filled from the map
// content.
#pragma once

#include <vector>

#include "BaseLib/Utils/MapDriverType.h"
#include "BaseLib/Utils/MapDriverUnit.h"

namespace BaseLib {

class MapDriverInstance {
public:
    static constexpr float kFollowDuration = 6;  // seconds a Follow layer moves after a reset

    MapDriverType type = MapDriverType::None;
    std::vector<MapDriverUnit> list;
    float _escapeTime = 0;  // seconds stepped; only a reset sets it back to 0

    // Starts every piece in order.
    void Start();
    // A Follow layer's time back to 0; other layers are left alone.
    void ResetEscape();
    // A Follow layer first adds dt to its time and stands still once that exceeds
    // kFollowDuration; then every piece moves by dt, in order.
    void UpdateMove(float dt);
};

}  // namespace BaseLib
