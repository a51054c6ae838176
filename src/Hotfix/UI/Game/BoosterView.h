// The booster panel of the battle window: the battle boosters the player may use or buy.
// For now it binds nothing and does nothing of its own: the battle window creates it on its child
// "SafeArea/bot/BoosterView" so that the window's sub-view order and show order hold; it shows with the window.
#pragma once

#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class BoosterView : public UIBaseView {
public:
    BoosterView() : UIBaseView("GameWindow_BoosterView") {}

protected:
    void ParseComponent() override {}
};

}  // namespace Hotfix
