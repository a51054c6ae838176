// The two questions before an account is deleted (layouts "System/AccountDeletionDialog" and
// "System/DeletionConfirmDialog"), reached only from the settings dialog's debug-only delete
// button. In each, close and cancel close it; delete on the first opens the second, delete on the
// second asks the server to delete the account and closes the second at once (the first and the
// settings dialog stay). Their explanatory texts are in the layouts. Main thread only.
#pragma once

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class DeletionQuestion : public AlertDialogView {
public:
    explicit DeletionQuestion(const char* layout) : AlertDialogView(layout) {}

    static const ViewBind<DeletionQuestion> kBindings[3];

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;
    virtual void OnDelete() = 0;

private:
    engine::Ref<engine::Button> _btnDelete;
    engine::Ref<engine::Button> _btnCancle;
    engine::Ref<engine::Button> _btnClose;
};

class AccountDeletionDialog : public DeletionQuestion {
public:
    static constexpr const char* kLayout = "System/AccountDeletionDialog";
    AccountDeletionDialog() : DeletionQuestion(kLayout) {}

protected:
    void OnDelete() override;
};

class DeletionConfirmDialog : public DeletionQuestion {
public:
    static constexpr const char* kLayout = "System/DeletionConfirmDialog";
    DeletionConfirmDialog() : DeletionQuestion(kLayout) {}

    void OnDeleteAccountClick();

protected:
    void OnDelete() override { OnDeleteAccountClick(); }

private:
    bool m_sent = false;
};

}  // namespace Hotfix
