// Fits its element to the device's safe area (the part of the screen free of notches and rounded
// corners, engine::Device::SafeArea): the anchors become the safe area's edges as fractions of the
// screen and the offsets 0. Meant for a full-screen element directly under a full-screen parent
// (a window's "SafeArea" node). Runs in the layout pass, so it follows screen and safe-area changes.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/ILayoutController.h"

namespace engine {

class SafeArea : public ComponentT<SafeArea>, public ILayoutController {
public:
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace engine
