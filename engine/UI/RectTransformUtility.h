// Conversions between screen points and UI rectangles. The camera is the one that draws the
// rectangle's canvas (Canvas::EventCamera); nullptr stands for a screen overlay, where screen pixels
// are world units and the view runs along +z.
#pragma once

#include "engine/Math/Math.h"
#include "engine/Physics/Ray.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The ray through a screen point: from the camera, or straight along +z from (x, y, 0).
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screen);
    // Where the ray through the screen point meets the rectangle's plane (in world space); false when
    // it does not (parallel, or behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector3& world);
    // The same point in the rectangle's local space (relative to its pivot, as GetRect()).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera);
    // A world point on the screen, in pixels (x, y).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // The screen rectangle covered by the rect's corners.
    static Rect ScreenRect(const RectTransform* rect, const Camera* camera);
};

}  // namespace engine
