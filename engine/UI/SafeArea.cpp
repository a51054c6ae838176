/*
 * Keeps a rectangle's anchors on the edges of the safe area, one axis at a time. Enabling
 * registers the component for layout and fits both axes at once; later layout passes call the same
 * Fit.
 */
#include "engine/UI/SafeArea.h"

#include "engine/Platform/Device.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/LayoutRebuilder.h"

namespace engine {

void SafeArea::OnEnable() {
    LayoutRebuilder::Register(this, this, nullptr);
    Fit(0);
    Fit(1);
}

void SafeArea::OnDisable() { LayoutRebuilder::Unregister(this); }

void SafeArea::Fit(int axis) {
    Transform* t = transform();
    if (!t || !t->IsRect()) return;
    auto* rt = static_cast<RectTransform*>(t);
    const float screen = static_cast<float>(axis == 0 ? Device::ScreenWidth() : Device::ScreenHeight());
    if (screen <= 0) return;
    const Rect safe = Device::SafeArea();
    // With a screen 2000 high and a safe area from y = 100 to 1900, the anchors become 0.05 and
    // 0.95.
    float lo = math::Clamp01((axis == 0 ? safe.xMin() : safe.yMin()) / screen);
    float hi = math::Clamp01((axis == 0 ? safe.xMax() : safe.yMax()) / screen);
    if (hi < lo) hi = lo;
    Vector2 mn = rt->AnchorMin(), mx = rt->AnchorMax();
    float& a = axis == 0 ? mn.x : mn.y;
    float& b = axis == 0 ? mx.x : mx.y;
    // Writing only on a difference leaves the transform untouched in passes where nothing changed.
    if (a != lo || b != hi) {
        a = lo;
        b = hi;
        rt->SetAnchorMin(mn);
        rt->SetAnchorMax(mx);
    }
    Vector2 sd = rt->SizeDelta(), ap = rt->AnchoredPosition();
    float& s = axis == 0 ? sd.x : sd.y;
    float& p = axis == 0 ? ap.x : ap.y;
    if (s != 0) {
        s = 0;
        rt->SetSizeDelta(sd);
    }
    if (p != 0) {
        p = 0;
        rt->SetAnchoredPosition(ap);
    }
}

}  // namespace engine
