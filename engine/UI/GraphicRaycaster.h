// Makes a root canvas hit-testable: touches reach the canvas's elements only through a raycaster on
// it. The hit test walks the canvas tree in draw order (depth first, later siblings on top) and
// reports every graphic under the point that catches touches, topmost first. Skipped: objects that
// are inactive, subtrees of a disabled nested canvas, elements under a canvas group that does not
// block raycasts, and everything below a mask whose rectangle does not contain the point.
//
// The canvases nested in the root canvas that override sorting (Canvas::NestedSortingCanvases) are
// left out of its tree and hit as trees of their own, by the root's raycaster: their hits carry
// their own sorting order, and at equal sorting orders they lie above the root's tree (the reverse
// of the draw order). The groups and masks above such a canvas and a switched-off canvas above it
// still apply. A raycaster on a nested canvas hits nothing (its root's raycaster covers it).
#pragma once

#include <vector>

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"
#include "engine/UI/RaycastResult.h"

namespace engine {

class Camera;
class Canvas;
class Transform;

class GraphicRaycaster : public ComponentT<GraphicRaycaster> {
public:
    // Appends the hits at a screen point, topmost first. Nothing when the raycaster is not on an
    // enabled root canvas.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& out) const;

    // Every enabled raycaster on an object active in the hierarchy.
    static const std::vector<GraphicRaycaster*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Walk;
};

}  // namespace engine
