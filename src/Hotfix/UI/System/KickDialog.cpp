/*
 * Binds both buttons by layout path and routes them to one handler, which leaves the work to
 * SystemDialogs; ParseComponent must run before ParseComponentExt, which reads the bound
 * references.
 */
#include "Hotfix/UI/System/KickDialog.h"

#include "Hotfix/UI/System/SystemDialogs.h"

namespace Hotfix {

const ViewBind<KickDialog> KickDialog::kBindings[2] = {
    {"SafeArea/Content/btnClose", &KickDialog::_btnClose},
    {"SafeArea/Content/btnLogin", &KickDialog::_btnLogin},
};

void KickDialog::ParseComponent() { Bind(*this, kBindings); }

void KickDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { OnCloseClick(); });
    ListenButton(_btnLogin.Get(), [this] { OnCloseClick(); });
}

void KickDialog::OnCloseClick() { SystemDialogs::CloseAndEnterLogin(*this); }

}  // namespace Hotfix
