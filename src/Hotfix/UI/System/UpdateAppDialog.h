// The dialog the init stage shows when the installed application is older than the one the content
// server announces: a system dialog with no data. Download opens the store page of the start-up
// settings and quits the application; continue closes the dialog and then runs the later-callback
// (the init stage's: go on to the login stage), when one was set.
#pragma once

#include <functional>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class UpdateAppDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "System/UpdateAppDialog";

    UpdateAppDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<UpdateAppDialog> kBindings[2];

    AlertType GetAlertType() override { return AlertType::System; }
    void SetLaterCallBack(std::function<void()> action) { laterCallback = std::move(action); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnDownloadClick();
    void OnContinueClick();

    engine::Ref<engine::Button> _btnDownload;
    engine::Ref<engine::Button> _btnContinue;
    std::function<void()> laterCallback;
};

}  // namespace Hotfix
