// Hands the screens to the parts below that open them: the init stage's update dialog, the socket
// model's kick, reconnect and lose-connection dialogs, and the advertisement-wait window (window 8)
// for the window registration, the battle window (window 4) with its answers to the battle run,
// the battle dialogs the run launches (rogue choice, revive, victory, fail), the rewards dialog
// the models show, and the home window (window 3).
// The client calls Install once at start-up, before the init stage
// runs; calling it again replaces the same slots.
#pragma once

namespace Hotfix {

class ScreensInstall {
public:
    ScreensInstall() = delete;
    static void Install();
};

}  // namespace Hotfix
