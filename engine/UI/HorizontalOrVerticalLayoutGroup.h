// Lays the children out in one row (horizontal) or one column (vertical), `Spacing` apart.
//   ChildControlWidth/Height    the group sets the children's sizes on that axis from their layout
//                               sizes (else it only places them and keeps their sizes)
//   ChildForceExpandWidth/Height  children take a share of the extra space even without a flexible
//                               size of their own
// Along the main axis each controlled child gets a size between its minimum and preferred size,
// depending on how much space there is, plus its share of any surplus by flexible size; across the
// main axis each child fills the inner size, bounded by its minimum and (when not flexible) its
// preferred size.
#pragma once

#include "engine/UI/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = s; }
    bool ChildForceExpandWidth() const { return m_forceExpand[0]; }
    void SetChildForceExpandWidth(bool on) { m_forceExpand[0] = on; }
    bool ChildForceExpandHeight() const { return m_forceExpand[1]; }
    void SetChildForceExpandHeight(bool on) { m_forceExpand[1] = on; }
    bool ChildControlWidth() const { return m_control[0]; }
    void SetChildControlWidth(bool on) { m_control[0] = on; }
    bool ChildControlHeight() const { return m_control[1]; }
    void SetChildControlHeight(bool on) { m_control[1] = on; }
    bool ReverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool on) { m_reverse = on; }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    float m_spacing = 0;
    bool m_forceExpand[2] = {true, true};
    bool m_control[2] = {true, true};
    bool m_reverse = false;
};

}  // namespace engine
