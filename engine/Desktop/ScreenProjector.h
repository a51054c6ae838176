// World points to draw-list pixels (top-left origin) through a camera, with the camera's transform
// read once: the same projection as Camera::WorldToScreenPoint, cheap enough to run per vertex.
// Without a camera (a screen overlay canvas) world units are screen pixels, y upwards.
#pragma once

#include "engine/Math/Math.h"

namespace engine {

class Camera;

class ScreenProjector {
public:
    // For `camera` (nullptr: screen overlay) on a screen of `screenHeight` pixels.
    ScreenProjector(const Camera* camera, float screenHeight);

    // Pixels, top-left origin; `depth` (optional) gets the distance in front of the camera.
    Vector2 ToPixels(Vector3 world, float* depth = nullptr) const;
    bool IsOverlay() const { return m_overlay; }
    // The camera's part of the screen as draw-list pixels.
    Rect PixelRect() const { return m_pixels; }

private:
    bool m_overlay = true;
    bool m_orthographic = true;
    Vector3 m_position;
    Quaternion m_inverseRotation;
    float m_halfHeight = 1;  // orthographic: world units; perspective: tan(fov / 2)
    float m_aspect = 1;
    Rect m_rect;    // camera pixel rect, bottom-left origin
    Rect m_pixels;  // the same, top-left origin
    float m_screenHeight = 0;
};

}  // namespace engine
