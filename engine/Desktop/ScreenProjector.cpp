/*
 * Projects world points to pixels with camera values copied once in the constructor, so ToPixels
 * does arithmetic only. A projector does not follow later changes to the camera or screen height
 * and has to be built again after them.
 */
#include "engine/Desktop/ScreenProjector.h"

#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Rendering/Camera.h"

namespace engine {

ScreenProjector::ScreenProjector(const Camera* camera, float screenHeight) : m_screenHeight(screenHeight) {
    if (!camera) return;
    m_overlay = false;
    m_orthographic = camera->Orthographic();
    const Transform* t = camera->transform();
    m_position = t->Position();
    m_inverseRotation = t->Rotation().Inverse();
    m_halfHeight = m_orthographic ? camera->OrthographicSize() : std::tan(camera->FieldOfView() * 0.5f * kDeg2Rad);
    m_aspect = camera->Aspect();
    m_rect = camera->PixelRect();
    // Flips the rect's origin: y = 0 with height 400 on a 1000 pixel screen becomes y = 600.
    m_pixels = {m_rect.x, screenHeight - m_rect.y - m_rect.height, m_rect.width, m_rect.height};
}

Vector2 ScreenProjector::ToPixels(Vector3 world, float* depth) const {
    if (m_overlay) {
        if (depth) *depth = world.z;
        return {world.x, m_screenHeight - world.y};
    }
    // As Camera::WorldToViewportPoint: a point on the camera plane goes to infinity on its side.
    const Vector3 v = m_inverseRotation * (world - m_position);
    float halfH = m_halfHeight;
    // In perspective the visible half-height grows with distance: tan = 1 at depth 10 gives 10.
    // The tiny substitute avoids a division by zero on the camera plane.
    if (!m_orthographic) halfH *= std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    const float halfW = halfH * m_aspect;
    const float nx = halfW != 0 ? v.x / halfW : 0;
    const float ny = halfH != 0 ? v.y / halfH : 0;
    if (depth) *depth = v.z;
    const float sx = m_rect.x + (nx * 0.5f + 0.5f) * m_rect.width;
    const float sy = m_rect.y + (ny * 0.5f + 0.5f) * m_rect.height;
    return {sx, m_screenHeight - sy};
}

}  // namespace engine
