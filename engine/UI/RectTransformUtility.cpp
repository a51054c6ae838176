/*
 * Turns screen points into points on a rectangle's plane, and world points back into pixels. The
 * queries build on one another: containment asks for the local point, which asks for the world
 * point, which intersects a ray with the plane. A miss travels up that chain as false and leaves
 * the output argument unwritten. A null camera means overlay mode in both directions.
 */
#include "engine/UI/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/Rendering/Camera.h"
#include "engine/Core/RectTransform.h"

namespace engine {

namespace {
// Solves for the distance t at which the ray crosses the plane through the rectangle's position.
// Without a camera the ray starts at z = 0, so an unrotated rectangle at z = -5 gives t = -5 and
// must still count; with a camera a negative t is refused.
bool Intersect(const RectTransform* rect, const Ray& ray, bool allowBehind, Vector3& out) {
    Vector3 p0 = rect->Position();
    Vector3 n = rect->Rotation() * Vector3::Back();
    float denom = Vector3::Dot(ray.direction, n);
    // A ray almost parallel to the plane would divide by nearly zero.
    if (std::fabs(denom) < 1e-7f) return false;
    float t = Vector3::Dot(p0 - ray.origin, n) / denom;
    if (t < 0 && !allowBehind) return false;
    out = ray.GetPoint(t);
    return true;
}
}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screen) {
    if (camera) return camera->ScreenPointToRay(screen);
    return Ray(Vector3{screen.x, screen.y, 0}, Vector3::Forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    if (!rect) return false;
    return Intersect(rect, ScreenPointToRay(camera, screen), camera == nullptr, world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, w)) return false;
    Vector3 l = rect->InverseTransformPoint(w);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect->GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect, const Camera* camera) {
    if (!rect) return {};
    Vector3 c[4];
    rect->GetWorldCorners(c);
    // Starts inverted so that the first corner sets both limits.
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (auto& w : c) {
        Vector2 s = WorldToScreenPoint(camera, w);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
