// How the client provides the hero pop-ups to the game models: the draw results go to the
// hero-rewards pop-up, the hero and booster unlocks to the unlock pop-ups (one at a time, in a
// fixed order). Installed once at start-up with the other screens.
#pragma once

namespace Hotfix {

class HeroScreens {
public:
    HeroScreens() = delete;
    static void Install();
};

}  // namespace Hotfix
