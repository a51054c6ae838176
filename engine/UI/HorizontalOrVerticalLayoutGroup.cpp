/*
 * Sums the children's sizes into the group's own minimum, preferred and flexible size, then
 * divides the rectangle it really got among them. CalcAlongAxis must have run for an axis before
 * SetChildrenAlongAxis, which reads the stored totals back. Both take each child's sizes from
 * ChildSizes, so the measuring and the placing agree. Axis 0 is width and axis 1 height.
 */
#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/Core/RectTransform.h"
#include "engine/UI/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    if (m_control[axis]) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled counts with its current rectangle as both minimum
        // and preferred size, so its own size neither shrinks nor grows.
        Rect r = child->GetRect();
        min = preferred = axis == 0 ? r.width : r.height;
        flexible = 0;
    }
    if (m_forceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const RectOffset pad = Padding();
    const float padding = axis == 0 ? pad.Horizontal() : pad.Vertical();
    // True for width in a row and for height in a column: with isVertical false and axis 0 both
    // sides are false, so they are equal.
    const bool mainAxis = isVertical == (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    const auto& children = RectChildren();
    for (const RectTransform* c : children) {
        float mn, pr, fl;
        ChildSizes(c, axis, mn, pr, fl);
        if (mainAxis) {
            totalMin += mn + m_spacing;
            totalPreferred += pr + m_spacing;
            totalFlexible += fl;
        } else {
            totalMin = std::max(totalMin, mn + padding);
            totalPreferred = std::max(totalPreferred, pr + padding);
            totalFlexible = std::max(totalFlexible, fl);
        }
    }
    // One gap per child was added, but n children have n - 1 gaps.
    if (mainAxis && !children.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const RectOffset pad = Padding();
    const float size = axis == 0 ? rt->GetRect().width : rt->GetRect().height;
    const float padding = axis == 0 ? pad.Horizontal() : pad.Vertical();
    const bool mainAxis = isVertical == (axis == 1);
    const float alignment = AlignmentOnAxis(axis);
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());

    if (!mainAxis) {
        const float inner = size - padding;
        for (int i = 0; i < n; ++i) {
            RectTransform* c = children[static_cast<size_t>(i)];
            float mn, pr, fl;
            ChildSizes(c, axis, mn, pr, fl);
            // With size 100 and padding 20, a child of minimum 10 and preferred 50 gets 50 when
            // inflexible and the full inner 80 when flexible.
            float required = std::clamp(inner, mn, fl > 0 ? std::max(mn, size) : std::max(mn, pr));
            float start = GetStartOffset(axis, required);
            if (m_control[axis]) {
                SetChildAlongAxis(c, axis, start, required);
            } else {
                float actual = axis == 0 ? c->SizeDelta().x : c->SizeDelta().y;
                SetChildAlongAxis(c, axis, start + (required - actual) * alignment);
            }
        }
        return;
    }

    float pos = axis == 0 ? pad.left : pad.top;
    float flexMultiplier = 0;
    // Two children, each minimum 50 and preferred 100, with spacing 10 and no padding, total 110
    // and 210. At size 160 the lerp is 0.5 and each gets 75; at 300 the surplus 90 is shared by
    // flexible size, so with 1 each they get 145.
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            pos = GetStartOffset(axis, TotalPreferred(axis) - padding);
        else
            flexMultiplier = surplus / TotalFlexible(axis);
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero; the factor then stays 0.
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = math::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (int k = 0; k < n; ++k) {
        RectTransform* c = children[static_cast<size_t>(m_reverse ? n - 1 - k : k)];
        float mn, pr, fl;
        ChildSizes(c, axis, mn, pr, fl);
        float childSize = math::Lerp(mn, pr, minMaxLerp) + fl * flexMultiplier;
        if (m_control[axis]) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            float actual = axis == 0 ? c->SizeDelta().x : c->SizeDelta().y;
            SetChildAlongAxis(c, axis, pos + (childSize - actual) * alignment);
        }
        pos += childSize + m_spacing;
    }
}

}  // namespace engine
