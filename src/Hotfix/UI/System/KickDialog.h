// The dialog the socket model shows after the server signed the player out (it has already asked
// for the login stage). A system dialog, above every window and the guide. Both buttons close it
// and then enter the login stage; a second tap while it closes does nothing more.
#pragma once

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class KickDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "System/KickDialog";

    KickDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<KickDialog> kBindings[2];

    AlertType GetAlertType() override { return AlertType::System; }
    void OnCloseClick();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnLogin;
};

}  // namespace Hotfix
