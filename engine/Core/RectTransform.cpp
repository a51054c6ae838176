/*
 * Derives a rectangle and a local position from the anchors, pivot, anchored position and size
 * delta. The setters store their value and call Recalculate, which updates this element and goes
 * down to its rect children when the rectangle changed. A local position set directly takes the
 * opposite path and is turned back into an anchored position.
 */
#include "engine/Core/RectTransform.h"

namespace engine {

// RectParent, Recalculate and CopyLocalFrom rely on this flag for their static_cast.
RectTransform::RectTransform() { m_isRect = true; }

const RectTransform* RectTransform::RectParent() const {
    const Transform* p = Parent();
    return p && p->IsRect() ? static_cast<const RectTransform*>(p) : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = RectParent();
    return p ? Vector2{p->m_rect.width, p->m_rect.height} : Vector2{};
}

// Blends the anchors by the pivot, then maps the result into the parent's rect. With anchors 0 and
// 1, pivot 0.25 and a parent rect from x = -50 with width 100, x is -50 + 100 * 0.25 = -25.
Vector2 RectTransform::ReferencePoint() const {
    const RectTransform* p = RectParent();
    if (!p) return {};
    Vector2 size{p->m_rect.width, p->m_rect.height};
    Vector2 a{math::Lerp(m_anchorMin.x, m_anchorMax.x, m_pivot.x), math::Lerp(m_anchorMin.y, m_anchorMax.y, m_pivot.y)};
    return Vector2{p->m_rect.x, p->m_rect.y} + Vector2::Scale(size, a);
}

void RectTransform::Recalculate() {
    Vector2 size = m_sizeDelta;
    // With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the width is 180; a pivot
    // of 0.5 then puts the rect's left edge at -90.
    if (RectParent()) size += Vector2::Scale(ParentSize(), m_anchorMax - m_anchorMin);
    Rect r{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    Vector2 p = ReferencePoint() + m_anchoredPosition;
    Vector3 lp = LocalPosition();
    if (lp.x != p.x || lp.y != p.y) SetLocalPositionRaw({p.x, p.y, lp.z});
    // Children depend on this rect in local space, not on where the element sits, so a pure move
    // ends here. The position must therefore be written before this return.
    if (r == m_rect) return;
    // Stored before the loop because the children read it through ParentSize and ReferencePoint.
    m_rect = r;
    for (int i = 0; i < ChildCount(); ++i) {
        Transform* c = GetChild(i);
        if (c->IsRect()) static_cast<RectTransform*>(c)->Recalculate();
    }
}

// Solves the position formula for the anchored position, so a later Recalculate with the same
// parent rect arrives at the same x and y.
void RectTransform::LocalPositionWasSet() {
    Vector3 lp = LocalPosition();
    m_anchoredPosition = Vector2{lp.x, lp.y} - ReferencePoint();
}

// Anchors, anchored position and size delta are kept; the rect and local x and y are worked out
// again against the new parent.
void RectTransform::ParentWasChanged() { Recalculate(); }

void RectTransform::CopyLocalFrom(const Transform& src) {
    Transform::CopyLocalFrom(src);
    if (!src.IsRect()) return;
    const auto& r = static_cast<const RectTransform&>(src);
    m_anchorMin = r.m_anchorMin;
    m_anchorMax = r.m_anchorMax;
    m_pivot = r.m_pivot;
    m_anchoredPosition = r.m_anchoredPosition;
    m_sizeDelta = r.m_sizeDelta;
    // Copied along with its inputs, since nothing is recalculated here.
    m_rect = r.m_rect;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    m_anchorMin = v;
    Recalculate();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    m_anchorMax = v;
    Recalculate();
}

void RectTransform::SetPivot(Vector2 v) {
    m_pivot = v;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    m_anchoredPosition = v;
    Recalculate();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    m_sizeDelta = v;
    Recalculate();
}

Vector2 RectTransform::OffsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }

Vector2 RectTransform::OffsetMax() const {
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With anchored position 10,
// size 100 and pivot 0.5 the offsets are -40 and 60; setting the minimum to -20 gives d = 20, size
// 80 and position 20, so the maximum is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - OffsetMin();
    m_sizeDelta -= d;
    m_anchoredPosition += Vector2::Scale(d, Vector2::One() - m_pivot);
    Recalculate();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - OffsetMax();
    m_sizeDelta += d;
    // The pivot moves by its share of the growth, which keeps OffsetMin unchanged.
    m_anchoredPosition += Vector2::Scale(d, m_pivot);
    Recalculate();
}

// Inverts the size formula: for size 150 in a parent 200 wide with anchors 0 and 1, the size delta
// becomes -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parent = RectParent() ? ParentSize() : Vector2{};
    if (axis == Axis::Horizontal)
        m_sizeDelta.x = size - parent.x * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - parent.y * (m_anchorMax.y - m_anchorMin.y);
    Recalculate();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect& r = m_rect;
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

}  // namespace engine
