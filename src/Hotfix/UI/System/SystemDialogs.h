// What the connection dialogs share: the close-and-log-in-again of the kick dialog, which the
// lose-connection dialog's buttons do as well.
#pragma once

namespace Hotfix {

class AlertDialogView;

class SystemDialogs {
public:
    SystemDialogs() = delete;
    // Closes the dialog, then enters the login stage. Once per dialog: a tap on a dialog that is
    // already closing or closed enters nothing (a double tap must not queue two stage changes).
    static void CloseAndEnterLogin(AlertDialogView& dialog);
};

}  // namespace Hotfix
