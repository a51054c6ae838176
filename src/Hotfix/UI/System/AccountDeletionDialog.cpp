/*
 * Binds and wires the three buttons once, in the shared base, and leaves only the effect of delete
 * to the two dialogs through the virtual OnDelete.
 */
#include "Hotfix/UI/System/AccountDeletionDialog.h"

#include <memory>

#include "Hotfix/Data/User/Model/UserModel.h"

namespace Hotfix {

const ViewBind<DeletionQuestion> DeletionQuestion::kBindings[3] = {
    {"SafeArea/BG/btnDelete", &DeletionQuestion::_btnDelete},
    {"SafeArea/BG/btnCancle", &DeletionQuestion::_btnCancle},
    {"SafeArea/BG/btnClose", &DeletionQuestion::_btnClose},
};

void DeletionQuestion::ParseComponent() { Bind(*this, kBindings); }

void DeletionQuestion::ParseComponentExt() {
    // A delete tap that lands while the question is closing is dropped, so it cannot launch the
    // confirmation from a dialog on its way out.
    ListenButton(_btnDelete.Get(), [this] {
        if (!IsClosing() && !IsClosed()) OnDelete();
    });
    ListenButton(_btnCancle.Get(), [this] { CloseAlert(); });
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
}

void AccountDeletionDialog::OnDelete() { AlertDialogView::Launch(std::make_shared<DeletionConfirmDialog>(), {}); }

void DeletionConfirmDialog::OnDeleteAccountClick() {
    // One request per dialog: a second tap while it closes sends nothing more.
    if (m_sent) return;
    // Set before the request goes out and not reset afterwards; each launch makes a new dialog
    // with its own flag.
    m_sent = true;
    UserModel::Instance().DeleteAccountRequest();
    DialogOut();
}

}  // namespace Hotfix
