// Implemented by the masks: an element with an enabled clipper clips its children to its rectangle,
// drawing and touches alike (a touch outside the rectangle hits nothing below it).
#pragma once

namespace engine {

class IRectClipper {
public:
    virtual ~IRectClipper() = default;
};

}  // namespace engine
