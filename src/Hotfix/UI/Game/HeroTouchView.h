// The hero touch layer of the battle window: where the player picks up and drags a hero of the column.
// For now it binds nothing and does nothing of its own: the battle window creates it on its child
// "SafeArea/center/HeroTouchView" so that the window's sub-view order and show order hold; it shows with the window.
#pragma once

#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class HeroTouchView : public UIBaseView {
public:
    HeroTouchView() : UIBaseView("GameWindow_HeroTouchView") {}

protected:
    void ParseComponent() override {}
};

}  // namespace Hotfix
