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
    int depth = 0;

    void Node(const Transform* t, bool blocked, bool isRoot) {
        const GameObject* go = t->gameObject();
        if (!go->ActiveSelf()) return;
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
    Walk w{screen, cam, RectTransformUtility::ScreenPointToRay(cam, screen), canvas->SortingOrder(), out, out.size()};
    // Groups above the canvas count too (the canvas's own group is read by the walk).
    const Transform* parent = transform()->Parent();
    bool blocked = parent && !CanvasGroup::GroupsBlockRaycasts(parent->gameObject());
    w.Node(transform(), blocked, true);
    // Topmost (drawn last) first.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(w.first), out.end());
    // Behind the camera: not hit.
    if (cam)
        out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(w.first), out.end(),
                                 [](const RaycastResult& r) { return r.distance < 0; }),
                  out.end());
}

}  // namespace engine
