/*
 * Keeps one list of hooks per frame phase, sorted by order, and runs it on request. Removal only
 * empties an entry; RunFrameHooks skips empty entries and erases them after its loop, so positions
 * do not shift while hooks run.
 */
#include "engine/Core/FrameHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {
struct Hook {
    int token;
    int order;
    std::shared_ptr<FrameHook> fn;
};
struct Hooks {
    std::vector<Hook> phases[kFramePhaseCount];
    int next = 1;
};
Hooks& H() {
    static Hooks h;
    return h;
}
}  // namespace

int AddFrameHook(FramePhase phase, FrameHook hook, int order) {
    auto& list = H().phases[static_cast<int>(phase)];
    int token = H().next++;
    // Finds the place after the hooks of equal order: with orders 0, 0, 5 a new 0 becomes the
    // third.
    auto it = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Hook& h) { return o < h.order; });
    list.insert(it, Hook{token, order, std::make_shared<FrameHook>(std::move(hook))});
    return token;
}

void RemoveFrameHook(int token) {
    for (auto& list : H().phases)
        for (auto& h : list)
            if (h.token == token) h.fn = nullptr;  // erased lazily: a hook may remove itself
}

void RunFrameHooks(FramePhase phase) {
    auto& list = H().phases[static_cast<int>(phase)];
    // Goes by index and reads the size anew each time, because a hook that adds another can
    // reallocate the list.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].fn) {
            auto fn = list[i].fn;  // kept alive: the hook may add or remove hooks
            (*fn)();
        }
    }
    std::erase_if(list, [](const Hook& h) { return !h.fn; });
}

}  // namespace engine
