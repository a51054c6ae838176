// A list of points kept as one serialised record (the baked smoothed normals of one mesh).
#pragma once

#include <vector>

#include "engine/Math/Math.h"

namespace BaseLib {

struct ListVector3 {
    std::vector<engine::Vector3> data;
};

}  // namespace BaseLib
