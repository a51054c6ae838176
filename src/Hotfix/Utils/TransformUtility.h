// Conversions between world points, screen points and points on UI rectangles, through the scene's
// main camera, the window manager's UI camera or a given one. A UI camera of nullptr stands for a
// screen overlay (screen pixels are world units); a missing main camera is logged and answers the
// zero point. Main thread only.
#pragma once

#include "engine/Math/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Hotfix {

class TransformUtility {
public:
    TransformUtility() = delete;

    // Screen point in pixels as the main camera projects the world point (z: the depth).
    static engine::Vector3 WorldToScreenPoint(engine::Vector3 world);
    static engine::Vector3 WorldToScreenPoint(const engine::Camera* camera, engine::Vector3 world);
    // A UI element's world point on the screen, through the UI camera.
    static engine::Vector2 UGUIWorldToScreenPoint(engine::Vector3 world);
    // Where the camera's ray through the screen point meets the rectangle's plane; false when it
    // does not meet it.
    static bool ScreenPointToWorldPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screen,
                                                   engine::Vector3& world);
    static bool ScreenPointToWorldPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screen,
                                                   const engine::Camera* camera, engine::Vector3& world);
    // The same point in the rectangle's local coordinates.
    static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screen,
                                                   engine::Vector2& local);
    static bool ScreenPointToLocalPointInRectangle(const engine::RectTransform* rect, engine::Vector2 screen,
                                                   const engine::Camera* camera, engine::Vector2& local);

private:
    static const engine::Camera* UICamera();
};

}  // namespace Hotfix
