// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//   rect size         = parentSize * (anchorMax - anchorMin) + sizeDelta
//   pivot position    = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   (local position x/y; z is kept as set)
//   rect              = (-pivot * size, size), in the element's own local space
//   offsetMin/Max     = edges of the rect relative to the anchor corners
// A RectTransform whose parent is not a RectTransform (or that has no parent) uses its own sizeDelta
// as its size and its anchoredPosition as its local position. Children follow when the rect changes.
#pragma once

#include "engine/Math/Math.h"
#include "engine/Core/Transform.h"

namespace engine {

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform();

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 v);  // the anchored position is kept, so the rect moves
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 OffsetMin() const;  // lower-left corner relative to the lower-left anchor
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;  // upper-right corner relative to the upper-right anchor
    void SetOffsetMax(Vector2 v);
    // The rectangle in local space (x, y relative to the pivot), with the computed width and height.
    Rect GetRect() const { return m_rect; }
    // Sets sizeDelta on one axis so that the rect gets `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Corners (bottom-left, top-left, top-right, bottom-right) in local or world space.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

protected:
    void LocalPositionWasSet() override;
    void ParentWasChanged() override;
    void CopyLocalFrom(const Transform& src) override;

private:
    friend class SceneWorld;
    const RectTransform* RectParent() const;
    Vector2 ParentSize() const;
    Vector2 ReferencePoint() const;  // where anchoredPosition (0,0) puts the pivot, in parent space
    void Recalculate();              // rect and local position from the values above

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};
    Rect m_rect{-50, -50, 100, 100};
};

}  // namespace engine
