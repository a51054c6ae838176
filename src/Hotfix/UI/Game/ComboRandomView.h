// The combo roulette of the battle window: the start wheel shown before a battle after a win streak.
// For now it binds nothing and does nothing of its own: the battle window creates it on its child
// "SafeArea/ComboRandomView" so that the window's sub-view order and show order hold. It does not
// show with the window: the window shows it when the run asks for the start wheel.
#pragma once

#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class ComboRandomView : public UIBaseView {
public:
    ComboRandomView() : UIBaseView("GameWindow_ComboRandomView") {}
    // Shown on demand, when the run asks for the start wheel.
    bool AutoShow() override { return false; }

protected:
    void ParseComponent() override {}
};

}  // namespace Hotfix
