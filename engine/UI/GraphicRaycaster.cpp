#include "engine/UI/GraphicRaycaster.h"

#include <algorithm>

#include "engine/Rendering/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/IRectClipper.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

namespace {
std::vector<GraphicRaycaster*>& List() {
    static std::vector<GraphicRaycaster*> l;
    return l;
}
}  // namespace

void GraphicRaycaster::OnEnable() { List().push_back(this); }

void GraphicRaycaster::OnDisable() {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() { return List(); }

struct GraphicRaycaster::Walk {
    Vector2 screen;
    const Camera* camera;
    Ray ray;
    int sortingOrder;
    std::vector<RaycastResult>& out;
    size_t first;
    const std::vector<Canvas*>& nested;  // hit as trees of their own, skipped in the others
    int depth = 0;

    bool IsNested(const GameObject* go) const {
        for (const Canvas* c : nested)
            if (c->gameObject() == go) return true;
        return false;
    }

    // True when the point is inside the rect (through the walk's camera).
    bool Inside(const RectTransform& rt) const {
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(&rt, screen, camera, world)) return false;
        const Vector3 l = rt.InverseTransformPoint(world);
        return rt.GetRect().Contains({l.x, l.y});
    }

    // A nested sorting canvas is reached only where its root's tree would let the point reach it:
    // not below a switched-off canvas, and inside every mask above it.
    bool Reaches(const Canvas& canvas, const Transform* root) const {
        for (const Transform* a = canvas.transform()->Parent(); a; a = a == root ? nullptr : a->Parent()) {
            const UINodeInfo* info = UINodeIndex::Find(a->gameObject());
            if (!info) continue;
            if (info->hiddenCanvas && a != root) return false;
            if (info->clipper && a->IsRect() && !Inside(*static_cast<const RectTransform*>(a))) return false;
        }
        return true;
    }

    void Node(const Transform* t, bool blocked, bool isRoot) {
        const GameObject* go = t->gameObject();
        if (!go->ActiveSelf()) return;
        if (!isRoot && !nested.empty() && IsNested(go)) return;  // hit at its own order
        const UINodeInfo* info = UINodeIndex::Find(go);
        if (info && info->hiddenCanvas && !isRoot) return;
        if (info && info->group) {
            const CanvasGroup* g = info->group;
            blocked = g->IgnoreParentGroups() ? !g->BlocksRaycasts() : (blocked || !g->BlocksRaycasts());
        }
        const RectTransform* rt = t->IsRect() ? static_cast<const RectTransform*>(t) : nullptr;
        bool haveLocal = false, inside = false;
        Vector2 local;
        Vector3 world;
        auto locate = [&] {
            if (haveLocal) return;
            haveLocal = true;
            if (rt && RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screen, camera, world)) {
                Vector3 l = rt->InverseTransformPoint(world);
                local = {l.x, l.y};
                inside = rt->GetRect().Contains(local);
            }
        };
        if (info && info->clipper) {
            locate();
            if (!inside) return;  // nothing below a mask is hit outside it
        }
        const int myDepth = depth++;
        if (!blocked && info && info->graphic) {
            const Graphic* gr = info->graphic;
            if (gr->RaycastTarget()) {
                locate();
                if (inside && gr->IsRaycastLocationValid(local)) {
                    RaycastResult r;
                    r.gameObject = const_cast<GameObject*>(go);
                    r.graphic = const_cast<Graphic*>(gr);
                    r.eventCamera = const_cast<Camera*>(camera);
                    r.screenPosition = screen;
                    r.worldPosition = world;
                    r.distance = camera ? Vector3::Dot(world - ray.origin, ray.direction) : 0;
                    r.depth = myDepth;
                    r.sortingOrder = sortingOrder;
                    out.push_back(r);
                }
            }
        }
        for (int i = 0; i < t->ChildCount(); ++i) Node(t->GetChild(i), blocked, false);
    }
};

void GraphicRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) const {
    if (!IsActiveAndEnabled()) return;
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->Enabled() || !canvas->IsRootCanvas()) return;
    const Camera* cam = canvas->EventCamera();
    if (cam && !cam->PixelRect().Contains(screen)) return;
    // Main thread only, never re-entered: one list serves every hit test.
    static std::vector<Canvas*> nested;
    nested.clear();
    Canvas::NestedSortingCanvases(canvas, nested);
    Walk w{screen, cam, RectTransformUtility::ScreenPointToRay(cam, screen), canvas->SortingOrder(), out, out.size(),
           nested};
    // Groups above the canvas count too (the canvas's own group is read by the walk).
    const Transform* parent = transform()->Parent();
    bool blocked = parent && !CanvasGroup::GroupsBlockRaycasts(parent->gameObject());
    w.Node(transform(), blocked, true);
    // Then the nested sorting canvases in their draw order at equal sorting orders, their depths
    // after the root's tree, each with its own sorting order.
    for (const Canvas* c : nested) {
        if (!w.Reaches(*c, transform())) continue;
        w.sortingOrder = c->SortingOrder();
        const Transform* p = c->transform()->Parent();
        w.Node(c->transform(), p && !CanvasGroup::GroupsBlockRaycasts(p->gameObject()), true);
    }
    // Topmost (drawn last) first.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(w.first), out.end());
    // Behind the camera: not hit.
    if (cam)
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(w.first), out.end(),
                                 [](const RaycastResult& r) { return r.distance < 0; }),
                  out.end());
}

}  // namespace engine
