// Implemented by components that set rectangles during the layout pass: layout groups set their
// children, self controllers (size fitters) set their own rectangle. The pass sets widths top-down,
// then heights top-down; on one object the self controllers go first.
#pragma once

namespace engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool IsSelfController() const { return false; }
};

}  // namespace engine
