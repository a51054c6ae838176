/*
 * Connects the two buttons of the update prompt to their outcomes: one leaves the application, the
 * other lets the start-up go on. ParseComponent fills the button references by path and
 * ParseComponentExt attaches the handlers to them, so the binding has to come first.
 */
#include "Hotfix/UI/System/UpdateAppDialog.h"

#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Platform/Device.h"

namespace Hotfix {

const ViewBind<UpdateAppDialog> UpdateAppDialog::kBindings[2] = {
    {"SafeArea/Content/btnDownload", &UpdateAppDialog::_btnDownload},
    {"SafeArea/Content/btnContinue", &UpdateAppDialog::_btnContinue},
};

void UpdateAppDialog::ParseComponent() { Bind(*this, kBindings); }

void UpdateAppDialog::ParseComponentExt() {
    ListenButton(_btnDownload.Get(), [this] { OnDownloadClick(); });
    ListenButton(_btnContinue.Get(), [this] { OnContinueClick(); });
}

void UpdateAppDialog::OnDownloadClick() {
    const BaseLib::SetUpConfig* config = BaseLib::SetUpConfig::Instance();
    if (config && !config->appStoreUpdateUrl.empty())
        engine::Device::OpenURL(config->appStoreUpdateUrl);
    else
        BaseLib::Logger::LogError("UpdateAppDialog => no store page is configured (appStoreUpdateUrl)");
    // Runs on both branches, so the application also ends when no store page is configured.
    BaseLib::DeviceUtil::Quit();
}

void UpdateAppDialog::OnContinueClick() {
    // Once: a second tap while the dialog closes must not carry the start-up on twice.
    if (IsClosing() || IsClosed()) return;
    // Copied before CloseAlert, so the call below does not depend on the member once closing has
    // begun.
    std::function<void()> later = laterCallback;
    CloseAlert();
    if (later) later();
}

}  // namespace Hotfix
