// What the socket model reaches in parts above it: the three dialogs of the connection (screens)
// and the tip text of a server error code (the game data's error-code table). Each part installs
// its slot at start-up (SocketServices::Installed()); tests install recording stand-ins. An empty
// dialog slot is said in the log when the dialog is due; without an error-code slot every error
// code shows as unrecognised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Hotfix {

class AlertDialogView;

struct SocketServices {
    using DialogFactory = std::function<std::shared_ptr<AlertDialogView>()>;

    // The dialog shown after a kick: its buttons close it and enter the login stage.
    DialogFactory MakeKickDialog;
    // Shown while an open connection is being restored; it closes itself on "SocketEvent.SocketConnect".
    DialogFactory MakeReConnectDialog;
    // Shown when reconnecting has given up.
    DialogFactory MakeLoseConnectDialog;
    // The tip of an error code (the "Description" of its error-code row); none when there is no row.
    std::function<std::optional<std::string>(int32_t code)> ErrorDescription;

    static SocketServices& Installed() {
        static SocketServices services;
        return services;
    }
    static void ResetForTests() { Installed() = SocketServices{}; }
};

}  // namespace Hotfix
