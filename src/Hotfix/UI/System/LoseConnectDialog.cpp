/*
 * Wires two buttons to one handler that hands this dialog to the shared SystemDialogs helper; the
 * references are filled by ParseComponent, so it has to run before ParseComponentExt listens on
 * them.
 */
#include "Hotfix/UI/System/LoseConnectDialog.h"

#include "Hotfix/UI/System/SystemDialogs.h"

namespace Hotfix {

const ViewBind<LoseConnectDialog> LoseConnectDialog::kBindings[2] = {
    {"SafeArea/Content/CloseBtn", &LoseConnectDialog::_closeBtn},
    {"SafeArea/Content/btnLogin", &LoseConnectDialog::_btnLogin},
};

void LoseConnectDialog::ParseComponent() { Bind(*this, kBindings); }

void LoseConnectDialog::ParseComponentExt() {
    ListenButton(_closeBtn.Get(), [this] { OnCloseClick(); });
    ListenButton(_btnLogin.Get(), [this] { OnCloseClick(); });
}

void LoseConnectDialog::OnCloseClick() { SystemDialogs::CloseAndEnterLogin(*this); }

}  // namespace Hotfix
