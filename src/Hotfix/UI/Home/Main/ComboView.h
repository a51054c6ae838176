// The win streak of the preparation dialog: a bar of three steps, the streak's capsule picture and
// name, a glow and the figure's animation while a streak runs, and the lock marks while the top
// level is below 8 (the streak does not count yet). Its info button opens the explanation
// (ComboDetailDialog). Bound to the dialog's child "SafeArea/ComboView".
//
// What callers rely on:
// - Every show redraws from the saved streak (UserData.comboTimes); a streak outside 0..3 in a
//   damaged record fills the bar no further than full and shows no name.
// - The capsule picture arrives after its atlas load; a load that ends after the view hid touches
//   nothing. No timers, no observed events.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class ComboView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Main/StartPrepareDialog_ComboView";
    static constexpr int32_t kMaxCombo = 3;
    // The streak counts from this top level on.
    static constexpr int32_t kCountingLevel = 8;

    ComboView() : UIBaseView(kLayout) {}

    static const ViewBind<ComboView> kBindings[8];

    // The streak's name: "Common", "Rare", "Legendary" for 1, 2, 3; empty otherwise.
    static std::string ComboName(int32_t combo);

    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Button> _btnInfo;
    engine::Ref<engine::GameObject> _spine_light;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _progressText;
    engine::Ref<engine::GameObject> _comboLock1;
    engine::Ref<engine::GameObject> _comboLock2;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _name;
};

}  // namespace Hotfix
