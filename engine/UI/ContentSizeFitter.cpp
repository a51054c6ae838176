/*
 * Registers the component with the layout rebuilder while it is enabled and, one axis at a time,
 * resizes its own rectangle to the minimum or preferred size that LayoutUtility reports.
 */
#include "engine/UI/ContentSizeFitter.h"

#include "engine/Core/RectTransform.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Register(this, this, nullptr); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unregister(this); }

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? m_horizontal : m_vertical;
    if (mode == FitMode::Unconstrained) return;
    Transform* t = transform();
    if (!t->IsRect()) return;
    auto* rt = static_cast<RectTransform*>(t);
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    float current = axis == 0 ? rt->GetRect().width : rt->GetRect().height;
    // Writing only on a difference leaves a rectangle that already fits untouched, so a settled
    // layout gets no further size changes from here.
    if (current != size)
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
