/*
 * Keeps a list of the enabled canvases and fits each root canvas to the screen or to its camera's
 * view. Enabling a canvas adds it to the list and places it at once; later setters place it again
 * only while it is active, and ForceUpdateCanvases places the whole list before it runs the layout
 * pass. Placement, camera choice and nested sorting all depend on RootCanvas, which is worked out
 * from the transform parents at each call and not cached. A canvas that is switched off leaves the
 * list and is entered in UINodeIndex as hidden instead.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Rendering/Camera.h"
#include "engine/Platform/Device.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

namespace {
// Holds plain pointers in the order of enabling. OnDisable takes a canvas out again, so an entry
// stands for a canvas between its OnEnable and OnDisable.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> list;
    return list;
}

// The tolerance grows with the largest component of a but never falls below 1e-5: around 1000 it
// is 0.01, because float steps widen with size and a fixed tolerance would see changes that are
// only rounding.
bool Near(Vector3 a, Vector3 b) {
    float tol = 1e-5f * std::max({1.0f, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}
}  // namespace

// A canvas switched off (not merely on an inactive object) hides its subtree.
void Canvas::Awake() {
    if (!Enabled()) UINodeIndex::Add(this, UINodeIndex::Kind::HiddenCanvas, nullptr);
}

void Canvas::OnDestroy() { UINodeIndex::Remove(this, UINodeIndex::Kind::HiddenCanvas, nullptr); }

void Canvas::OnEnable() {
    // Undoes the entry that Awake or OnDisable may have made; without this the subtree would stay
    // marked hidden after the canvas is switched on again.
    UINodeIndex::Remove(this, UINodeIndex::Kind::HiddenCanvas, nullptr);
    EventSystem::Install();
    Canvases().push_back(this);
    Place();
}

void Canvas::OnDisable() {
    // Enabled() is still true when only the object was deactivated, and then no hidden entry is
    // made.
    if (!Enabled()) UINodeIndex::Add(this, UINodeIndex::Kind::HiddenCanvas, nullptr);
    auto& list = Canvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::RemapReferences(const CloneMap& map) { m_worldCamera = map.Remap(m_worldCamera); }

// This is the live list, not a copy: enabling or disabling a canvas while walking it changes it
// under the loop.
const std::vector<Canvas*>& Canvas::AllCanvases() { return Canvases(); }

void Canvas::NestedSortingCanvases(const Canvas* root, std::vector<Canvas*>& out) {
    // Entries already in out belong to the caller; only those appended from here on are sorted.
    const size_t first = out.size();
    for (Canvas* c : Canvases())
        if (c != root && c->m_overrideSorting && c->IsActiveAndEnabled() && c->RootCanvas() == root) out.push_back(c);
    if (out.size() - first < 2) return;
    // How many of these enclose a canvas (itself included): enclosing ones come first.
    auto nesting = [root](const Canvas* c) {
        // Counts the overriding canvases from c up to, but not including, the root. With root > A
        // > B, both overriding, A gets 1 and B gets 2, so A sorts first.
        int n = 0;
        for (const Transform* t = c->transform(); t && t != root->transform(); t = t->Parent())
            if (const Canvas* k = t->gameObject()->GetComponent<Canvas>(); k && k->Enabled() && k->m_overrideSorting) ++n;
        return n;
    };
    // The sort must be stable: canvases of equal depth keep the order of enabling they had in the
    // list.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [&](const Canvas* a, const Canvas* b) { return nesting(a) < nesting(b); });
}

// On an inactive canvas the setters only store the value; OnEnable then places it with whatever is
// set by that time.
void Canvas::SetRenderMode(RenderMode mode) {
    m_renderMode = mode;
    if (IsActiveAndEnabled()) Place();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = Ref<Camera>(camera);
    if (IsActiveAndEnabled()) Place();
}

void Canvas::SetPlaneDistance(float d) {
    m_planeDistance = d;
    if (IsActiveAndEnabled()) Place();
}

void Canvas::SetScaleFactor(float f) {
    // Zero, negative and NaN factors become 1, since the screen size is divided by this. An
    // enabled CanvasScaler overwrites the value when a root canvas is placed on screen.
    m_scaleFactor = f > 0 ? f : 1;
    if (IsActiveAndEnabled()) Place();
}

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    // The walk does not stop at the first canvas found: each enabled one further up replaces the
    // last, so the topmost wins. Switched-off canvases are passed over.
    for (const Transform* t = transform() ? transform()->Parent() : nullptr; t; t = t->Parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const {
    Transform* t = transform();
    return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

// The root's mode and camera decide, so those set on a nested canvas have no effect here. An unset
// or inactive camera gives null in camera mode but falls back to the main camera in world space.
Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->m_renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera: {
            Camera* c = root->WorldCamera();
            return c && c->IsActiveAndEnabled() ? c : nullptr;
        }
        case RenderMode::WorldSpace: {
            Camera* c = root->WorldCamera();
            return c && c->IsActiveAndEnabled() ? c : Camera::Main();
        }
    }
    return nullptr;
}

// Works out size, rotation, position and scale from the screen, and calls a setter only where the
// current value differs, so repeated updates leave a canvas that already fits untouched.
void Canvas::Place() {
    RectTransform* rt = rectTransform();
    if (!rt || m_renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    // Null here, for overlay mode or for want of a usable camera, selects the pixel-space
    // placement below.
    Camera* cam = m_renderMode == RenderMode::ScreenSpaceCamera ? EventCamera() : nullptr;
    Vector2 screen{static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
    if (cam) screen = {cam->PixelWidth(), cam->PixelHeight()};
    if (CanvasScaler* s = GetComponent<CanvasScaler>(); s && s->Enabled()) m_scaleFactor = s->ComputeScaleFactor(screen);
    const float sf = m_scaleFactor > 0 ? m_scaleFactor : 1;
    // A 1080 x 1920 screen at factor 2 gives a rect of 540 x 960 units, which the scale of 2 set
    // below brings back to full size.
    const Vector2 size = screen / sf;

    const Vector2 centre{0.5f, 0.5f};
    if (rt->AnchorMin() != centre) rt->SetAnchorMin(centre);
    if (rt->AnchorMax() != centre) rt->SetAnchorMax(centre);
    if (rt->Pivot() != centre) rt->SetPivot(centre);
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);

    Vector3 pos;
    Quaternion rot;
    float worldScale = sf;
    if (!cam) {
        pos = {screen.x / 2, screen.y / 2, 0};
    } else {
        const Transform* ct = cam->transform();
        rot = ct->Rotation();
        pos = ct->Position() + rot * Vector3{0, 0, m_planeDistance};
        // Height of the view at the plane's distance. An orthographic size is half the height, and
        // a perspective view is 2 * d * tan(fov / 2) high. With orthographic size 5 and a rect
        // 1000 units high, one unit is scaled to 10 / 1000 = 0.01.
        float worldHeight = cam->Orthographic()
                                ? 2 * cam->OrthographicSize()
                                : 2 * m_planeDistance * std::tan(cam->FieldOfView() * 0.5f * kDeg2Rad);
        worldScale = size.y > 0 ? worldHeight / size.y : 1;
    }
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: close to 1 means nothing to change.
    if (std::fabs(Quaternion::Dot(rt->Rotation(), rot)) < 1 - 1e-6f) rt->SetRotation(rot);
    if (!Near(rt->Position(), pos)) rt->SetPosition(pos);
    Vector3 parentScale = rt->Parent() ? rt->Parent()->LossyScale() : Vector3::One();
    // Dividing by the parent's world scale makes the canvas come out at worldScale whatever stands
    // above it. A zero parent scale leaves the value undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    Vector3 local{div(worldScale, parentScale.x), div(worldScale, parentScale.y), div(worldScale, parentScale.z)};
    if (!Near(rt->LocalScale(), local)) rt->SetLocalScale(local);
}

void Canvas::ForceUpdateCanvases() {
    // Placing may enable nothing, but work on a copy in case a canvas goes meanwhile.
    static std::vector<Canvas*> scratch;
    scratch = Canvases();
    for (Canvas* c : scratch)
        if (c->IsActiveAndEnabled()) c->Place();
    // Layout comes last because it has to see the root rectangles just set.
    LayoutRebuilder::RunAll();
}

}  // namespace engine
