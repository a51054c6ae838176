/*
 * Asks a question with three possible answers and runs the callback that belongs to the tapped
 * button. The static Launch stores the callbacks and passes the texts on as arguments, which
 * Refresh writes into the labels. All three buttons lead to Answer, which lets only the first tap
 * through, runs its callback and then closes the dialog.
 */
#include "Hotfix/UI/Common/ConfirmDialog.h"

#include <utility>

namespace Hotfix {

const ViewBind<ConfirmDialog> ConfirmDialog::kBindings[7] = {
    {"SafeArea/Content/title", &ConfirmDialog::_title},
    {"SafeArea/Content/tips", &ConfirmDialog::_tips},
    {"SafeArea/Content/btnConfirm", &ConfirmDialog::_btnConfirm},
    {"SafeArea/Content/btnConfirm/txtConfirm", &ConfirmDialog::_txtConfirm},
    {"SafeArea/Content/btnCancel", &ConfirmDialog::_btnCancel},
    {"SafeArea/Content/btnCancel/txtCancel", &ConfirmDialog::_txtCancel},
    {"SafeArea/Content/btnClose", &ConfirmDialog::_btnClose},
};

std::shared_ptr<ConfirmDialog> ConfirmDialog::Launch(const std::string& title, const std::string& tips, const std::string& cancel,
                                                     const std::string& confirm, std::function<void()> cancelCallback,
                                                     std::function<void()> confirmCallback, std::function<void()> closeCallback) {
    auto dialog = std::make_shared<ConfirmDialog>();
    // The callbacks are in place before the dialog is launched, so a button has its answer ready
    // from the first moment it can be tapped.
    dialog->_cancelCallback = std::move(cancelCallback);
    dialog->_confirmCallBack = std::move(confirmCallback);
    dialog->_closeCallBack = std::move(closeCallback);
    AlertDialogView::Launch(dialog, engine::MakeArgs(title, tips, cancel, confirm));
    return dialog;
}

void ConfirmDialog::ParseComponent() { Bind(*this, kBindings); }

void ConfirmDialog::ParseComponentExt() {
    ListenButton(_btnCancel.Get(), [this] { Answer(_cancelCallback); });
    ListenButton(_btnConfirm.Get(), [this] { Answer(_confirmCallBack); });
    ListenButton(_btnClose.Get(), [this] { Answer(_closeCallBack); });
}

void ConfirmDialog::Refresh(const engine::Args& arg) {
    // The order must match the MakeArgs call in Launch, since the index picks the argument: 0
    // title, 1 text, 2 cancel label, 3 confirm label.
    engine::TextGraphic* texts[] = {_title.Get(), _tips.Get(), _txtCancel.Get(), _txtConfirm.Get()};
    for (size_t i = 0; i < 4; ++i)
        if (texts[i]) texts[i]->SetText(engine::ArgAt<std::string>(arg, i));
}

void ConfirmDialog::Answer(const std::function<void()>& callback) {
    if (m_answered || IsClosing() || IsClosed()) return;
    // Set before the callback runs, not after, so a tap handled while it is still running returns
    // above. Confirm followed quickly by close runs only _confirmCallBack.
    m_answered = true;
    const std::function<void()> run = callback;  // the callback may close or replace this dialog
    if (run) run();
    DialogOut();
}

}  // namespace Hotfix
