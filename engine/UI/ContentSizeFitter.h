// Sizes its own element from the layout sizes of the same object (its text, image or layout group):
// per axis unconstrained (left alone), the minimum or the preferred size. The size is set with the
// current anchors, so the pivot stays put.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/ILayoutController.h"

namespace engine {

class RectTransform;

class ContentSizeFitter : public ComponentT<ContentSizeFitter>, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return m_horizontal; }
    void SetHorizontalFit(FitMode m) { m_horizontal = m; }
    FitMode VerticalFit() const { return m_vertical; }
    void SetVerticalFit(FitMode m) { m_vertical = m; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);

    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

}  // namespace engine
