/*
 * Converts points between world space, the camera's own space and screen pixels, and keeps the
 * list of enabled cameras. WorldToScreenPoint goes through WorldToViewportPoint and ToView;
 * ScreenToWorldPoint undoes those steps and ends in FromView. Both directions scale by half the
 * view's height and width, which in perspective grow with depth.
 */
#include "engine/Rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Platform/Device.h"
#include "engine/Core/Transform.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() {
    auto& list = Cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Camera*>& Camera::AllCameras() { return Cameras(); }

Camera* Camera::Main() {
    for (Camera* c : Cameras())
        if (c->gameObject()->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Device::ScreenWidth());
    float h = static_cast<float>(Device::ScreenHeight());
    return Rect{m_viewport.x * w, m_viewport.y * h, m_viewport.width * w, m_viewport.height * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

// The position is subtracted before the inverse rotation is applied; FromView undoes the two in
// reverse order, so a change to one needs the same in the other.
Vector3 Camera::ToView(Vector3 world) const {
    const Transform* t = transform();
    return t->Rotation().Inverse() * (world - t->Position());
}

Vector3 Camera::FromView(Vector3 view) const {
    const Transform* t = transform();
    return t->Position() + t->Rotation() * view;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = ToView(world);
    float aspect = Aspect();
    float halfH, halfW;
    if (m_orthographic) {
        halfH = m_orthographicSize;
    } else {
        // A point on the camera plane has no projection; it is put at infinity on its side.
        float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
        // Half the view height at this depth: 60 degrees and z = 10 give 10 * tan(30 degrees),
        // about 5.77. Behind the camera it is negative, which mirrors x and y; the returned z
        // tells such points apart.
        halfH = z * std::tan(m_fieldOfView * 0.5f * kDeg2Rad);
    }
    halfW = halfH * aspect;
    float nx = halfW != 0 ? v.x / halfW : 0;
    float ny = halfH != 0 ? v.y / halfH : 0;
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    Rect r = PixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = PixelRect();
    // Maps pixels to -1..1 within the rect: with r.x = 100 and width 200, x = 250 gives 150 / 200
    // * 2 - 1 = 0.5. An empty rect gives 0, the view's centre.
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    float halfH = m_orthographic ? m_orthographicSize : screen.z * std::tan(m_fieldOfView * 0.5f * kDeg2Rad);
    float halfW = halfH * Aspect();
    return FromView({nx * halfW, ny * halfH, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, m_nearClipPlane});
    if (m_orthographic) return Ray(nearPoint, transform()->Forward());
    // The line from the camera's position to the point at depth 1 also passes through nearPoint;
    // orthographic rays all share the forward direction instead.
    return Ray(nearPoint, ScreenToWorldPoint({screen.x, screen.y, 1}) - transform()->Position());
}

}  // namespace engine
