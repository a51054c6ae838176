/*
 * Binds the close button from the layout and makes a tap on it close the dialog through
 * CloseAlert.
 */
#include "Hotfix/UI/Home/Main/ComboDetailDialog.h"

namespace Hotfix {

const ViewBind<ComboDetailDialog> ComboDetailDialog::kBindings[1] = {
    {"SafeArea/btnClose", &ComboDetailDialog::_btnClose},
};

void ComboDetailDialog::ParseComponent() { Bind(*this, kBindings); }

void ComboDetailDialog::ParseComponentExt() { ListenButton(_btnClose.Get(), [this] { CloseAlert(); }); }

}  // namespace Hotfix
