/*
 * Answers size questions about a rectangle by asking the layout sources that UINodeIndex lists for
 * its object. The three size queries share one selection routine and differ in the getter they
 * hand it and in the preferred size being raised to the minimum. Nothing is cached here, so
 * answers follow the components' current values.
 */
#include "engine/UI/LayoutUtility.h"

#include <algorithm>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

namespace {
// The answer of the highest priority, the largest among equals; `def` when none answers (>= 0).
template <class F>
float Property(const RectTransform* rect, float def, F&& get) {
    const UINodeInfo* info = rect ? UINodeIndex::Find(rect->gameObject()) : nullptr;
    if (!info) return def;
    float best = def;
    int bestPriority = 0;
    bool found = false;
    for (int i = 0; i < info->layoutCount; ++i) {
        const ILayoutElement* e = info->layout[static_cast<size_t>(i)];
        float v = get(*e);
        // Written as a negation so that NaN is dropped along with the negative "no answer" values.
        if (!(v >= 0)) continue;
        int p = e->LayoutPriority();
        // The first valid answer is taken whatever its priority, even a negative one. For example,
        // 50 at priority 0 gives way to 30 at priority 1, and a further 40 at priority 1 then wins
        // as the larger of equals.
        if (!found || p > bestPriority) {
            best = v;
            bestPriority = p;
            found = true;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Property(rect, 0, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                           : Property(rect, 0, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // A minimum of 80 with a preferred size of 50 gives 80.
    return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Property(rect, 0, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // A null rectangle counts as ignored, while an object without a LayoutElement entry takes part
    // in the layout.
    if (!rect) return true;
    const UINodeInfo* info = UINodeIndex::Find(rect->gameObject());
    return info && info->layoutElement && info->layoutElement->IgnoreLayout();
}

}  // namespace engine
