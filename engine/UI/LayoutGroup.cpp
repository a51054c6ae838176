/*
 * Gathers the children a group arranges, keeps the size totals for both axes and writes positions
 * and sizes back into the children. While enabled, a group is registered with LayoutRebuilder,
 * which calls it during a pass, and listed in UINodeIndex, through which parents read its totals.
 * The horizontal calculation has to run first, since it refreshes the child list that both axes
 * share.
 */
#include "engine/UI/LayoutGroup.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/LayoutUtility.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    Transform* t = transform();
    return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(this, this, this);
    UINodeIndex::Add(this, UINodeIndex::Kind::LayoutSource, static_cast<ILayoutElement*>(this));
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(this);
    UINodeIndex::Remove(this, UINodeIndex::Kind::LayoutSource, static_cast<ILayoutElement*>(this));
}

// The list is rebuilt from nothing on each call, so children added, removed, hidden or set to
// ignore layout since the last pass are accounted for. The pointers are not owned.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    Transform* t = transform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (!c->IsRect() || !c->gameObject()->ActiveInHierarchy()) continue;
        auto* rc = static_cast<RectTransform*>(c);
        if (LayoutUtility::IgnoresLayout(rc)) continue;
        m_rectChildren.push_back(rc);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

// The alignment value is read as a cell of a grid of three columns, row by row: 5 gives column 2
// (5 % 3), so 1.0 across, and row 1 (5 / 3), so 0.5 down. The division must stay an integer one.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// With a width of 200, left and right padding of 10 and content of 100, the surplus is 80;
// centred, the content starts at 10 + 40 = 50. A negative surplus shifts overflowing content the
// other way by the same share.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float padding = axis == 0 ? m_padding.Horizontal() : m_padding.Vertical();
    float available = axis == 0 ? rt->GetRect().width : rt->GetRect().height;
    float surplus = available - (requiredSpaceWithoutPadding + padding);
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (!child) return;
    // With both anchors in one point, sizeDelta is the child's real size and anchoredPosition is
    // measured from the upper-left corner, which the sums below depend on.
    const Vector2 corner{0, 1};
    if (child->AnchorMin() != corner) child->SetAnchorMin(corner);
    if (child->AnchorMax() != corner) child->SetAnchorMax(corner);
    Vector2 sd = child->SizeDelta();
    if (size >= 0) {
        if (axis == 0 ? sd.x != size : sd.y != size) {
            if (axis == 0) sd.x = size; else sd.y = size;
            child->SetSizeDelta(sd);
        }
    } else {
        size = axis == 0 ? sd.x : sd.y;
    }
    Vector2 ap = child->AnchoredPosition();
    Vector2 pivot = child->Pivot();
    // The position is that of the pivot, and y grows upwards while `pos` counts down from the top.
    // For pos 10, size 40 and a pivot of 0.5, x becomes 30 and y becomes -30.
    float v = axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y);
    if (axis == 0 ? ap.x != v : ap.y != v) {
        if (axis == 0) ap.x = v; else ap.y = v;
        child->SetAnchoredPosition(ap);
    }
}

}  // namespace engine
