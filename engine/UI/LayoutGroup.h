// Base of the layout groups: places the active children of its element (those not ignoring layout)
// inside its rectangle less the padding, aligned by `ChildAlignment`, and reports the summed sizes
// of its children as its own layout sizes. Children are set with anchors and pivot kept, except that
// their anchors are moved to the upper-left corner (the group owns their place).
#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/UI/ILayoutController.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/RectOffset.h"
#include "engine/UI/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset Padding() const { return m_padding; }
    void SetPadding(RectOffset p) { m_padding = p; }
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a) { m_childAlignment = a; }

    void CalculateLayoutInputHorizontal() override;  // collects the children
    float MinWidth() const override { return m_totalMin[0]; }
    float PreferredWidth() const override { return m_totalPreferred[0]; }
    float FlexibleWidth() const override { return m_totalFlexible[0]; }
    float MinHeight() const override { return m_totalMin[1]; }
    float PreferredHeight() const override { return m_totalPreferred[1]; }
    float FlexibleHeight() const override { return m_totalFlexible[1]; }

    RectTransform* rectTransform() const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<RectTransform*>& RectChildren() const { return m_rectChildren; }
    float TotalMin(int axis) const { return m_totalMin[axis]; }
    float TotalPreferred(int axis) const { return m_totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return m_totalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Offset of content of `requiredSpaceWithoutPadding` along an axis, from the padding and the
    // alignment (from the left, or from the top).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Puts a child at `pos` from the left / top edge, with `size` along the axis (size < 0: keeps
    // the child's size).
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1) const;

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_rectChildren;
    float m_totalMin[2] = {0, 0};
    float m_totalPreferred[2] = {0, 0};
    float m_totalFlexible[2] = {0, 0};
};

}  // namespace engine
