// Children side by side from the left (see HorizontalOrVerticalLayoutGroup).
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Runs the shared row-or-column code with isVertical false, so axis 0 is the main axis and axis 1
// the cross axis; the base LayoutGroup step comes before the horizontal sums are taken.
class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace engine
