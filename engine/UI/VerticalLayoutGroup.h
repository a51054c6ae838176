// Children one below the other from the top (see HorizontalOrVerticalLayoutGroup).
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Passes each layout step to the inherited per-axis code, with axis 0 for the horizontal calls,
// axis 1 for the vertical ones, and true throughout to stack the children vertically.
class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
