// The reward wheel of the victory and fail dialogs: a pointer that swings between +37 and -37
// degrees once a second while the dialog waits, and the multiplier its position gives (4 near the
// middle, 3 beside it, 2 towards the ends). The dialog stops it when the player asks for the
// multiplied gold and then pops the multiplier label. Bound to a child of its dialog's layout (the
// element "FailDialog_SlotsView" both dialogs copy) and shown with the dialog.
//
// What callers rely on:
// - GetValue reads the pointer where it is now; without a pointer element it answers 1.
// - Stop freezes the pointer at once: its tweens are killed and the swing routine ends before its
//   next frame, so OnValueChangeAction is not called again. A hide stops it the same way; the next
//   show starts a fresh swing from +37 degrees.
// - The swing and the label run on real (unscaled) time, so a double-speed battle under the dialog
//   does not hurry the wheel.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class SlotsView : public UIBaseView {
public:
    static constexpr const char* kLayout = "FailDialog_SlotsView";
    static constexpr float kSwingAngle = 37.0f;
    static constexpr float kSwingSeconds = 1.0f;

    SlotsView() : UIBaseView(kLayout) {}

    static const ViewBind<SlotsView> kBindings[2];

    // The multiplier of a pointer at `degrees` (any turn): |a| below 9 gives 4, below 24 gives 3,
    // otherwise 2, a being the angle brought into (-180, 180].
    static int32_t ValueOfAngle(float degrees);

    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    int32_t GetValue() const;
    void Stop();
    void PlayAnim();
    bool IsStopped() const { return _stop; }
    // Turns the pointer (tests, pictures).
    void SetPointer(float degrees);

    // Called on every frame of the swing.
    std::function<void()> OnValueChangeAction;

protected:
    void ParseComponent() override;

private:
    engine::Task<> ShowSlotsAnim();

    engine::Ref<engine::RectTransform> _center;
    engine::Ref<engine::TextGraphic> _times;
    bool _stop = false;
    engine::CancellationScope m_swing;
};

}  // namespace Hotfix
