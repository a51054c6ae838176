// The dialog the socket model shows once reconnecting has given up (after it closed every other
// dialog). A normal dialog under the top root. Its close and log-in buttons both do what the kick
// dialog's do - close it, then enter the login stage - so that the player is never left facing a
// dialog that cannot be dismissed.
#pragma once

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class LoseConnectDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "System/LoseConnectDialog";

    LoseConnectDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<LoseConnectDialog> kBindings[2];

    void OnCloseClick();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _btnLogin;
};

}  // namespace Hotfix
