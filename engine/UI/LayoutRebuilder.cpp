/*
 * Holds one process-wide list of the enabled layout controllers and runs layout passes over it. A
 * pass copies the entries that are active, and under the given root if there is one, into a work
 * list, then for each axis sorts that list twice: once to gather sizes upwards, once to hand them
 * out downwards. The width is finished before the height begins. Registration order settles ties,
 * so the outcome does not depend on how std::sort treats equal entries.
 */
#include "engine/UI/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/ILayoutController.h"
#include "engine/UI/ILayoutElement.h"

namespace engine {

namespace {
// The pointers are not owned. `depth` is filled in only on the copies a pass works with, because
// objects can be moved to another parent between passes; `seq` is the order of registration.
struct Entry {
    Component* owner;
    ILayoutController* controller;
    ILayoutElement* element;
    int depth = 0;
    uint64_t seq = 0;
};
struct Registry {
    std::vector<Entry> entries;
    std::vector<Entry> work;
    uint64_t seq = 0;
    int running = 0;
};
Registry& R() {
    static Registry r;
    return r;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->Parent()) ++d;
    return d;
}

void Run(const RectTransform* root) {
    Registry& r = R();
    // A nested pass would clear and re-sort the shared `work` list while the outer one is still
    // walking through it, so the request is dropped.
    if (r.running > 0) return;  // a controller asked for a pass inside the pass
    ++r.running;
    std::vector<Entry>& work = r.work;
    work.clear();
    for (const Entry& e : r.entries) {
        if (!e.owner->IsActiveAndEnabled()) continue;
        if (root && !e.owner->transform()->IsChildOf(root)) continue;
        // Working on copies lets controllers register or unregister during the pass without
        // disturbing the loops, which do not touch `entries` again.
        Entry w = e;
        w.depth = Depth(e.owner->transform());
        work.push_back(w);
    }
    if (!work.empty()) {
        auto deepestFirst = [](const Entry& a, const Entry& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.seq < b.seq;
        };
        // Parents come before children, so that a child group sees the size its parent has just
        // given it. At equal depth self controllers go first, even across different objects.
        auto topDown = [](const Entry& a, const Entry& b) {
            if (a.depth != b.depth) return a.depth < b.depth;
            bool sa = a.controller->IsSelfController(), sb = b.controller->IsSelfController();
            if (sa != sb) return sa;
            return a.seq < b.seq;
        };
        for (int axis = 0; axis < 2; ++axis) {
            std::sort(work.begin(), work.end(), deepestFirst);
            for (const Entry& e : work)
                if (e.element) {
                    if (axis == 0)
                        e.element->CalculateLayoutInputHorizontal();
                    else
                        e.element->CalculateLayoutInputVertical();
                }
            std::sort(work.begin(), work.end(), topDown);
            for (const Entry& e : work) {
                // Checked again, since a controller that ran earlier in this pass may have
                // switched this one off.
                if (!e.owner->IsActiveAndEnabled()) continue;
                if (axis == 0)
                    e.controller->SetLayoutHorizontal();
                else
                    e.controller->SetLayoutVertical();
            }
        }
    }
    --r.running;
}
}  // namespace

void LayoutRebuilder::RunAll() { Run(nullptr); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root) Run(root);
}

void LayoutRebuilder::Register(Component* owner, ILayoutController* controller, ILayoutElement* element) {
    Registry& r = R();
    // A second registration of an owner is ignored, and the first keeps its place in the order.
    for (const Entry& e : r.entries)
        if (e.owner == owner) return;
    r.entries.push_back(Entry{owner, controller, element, 0, ++r.seq});
}

void LayoutRebuilder::Unregister(Component* owner) {
    auto& v = R().entries;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.owner == owner; }), v.end());
}

}  // namespace engine
