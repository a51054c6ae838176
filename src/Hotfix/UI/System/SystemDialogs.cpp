/*
 * Uses the dialog's own closing state as a one-shot guard, so repeated taps request the login
 * stage only once.
 */
#include "Hotfix/UI/System/SystemDialogs.h"

#include "Hotfix/Stage/StageManager.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

void SystemDialogs::CloseAndEnterLogin(AlertDialogView& dialog) {
    if (dialog.IsClosing() || dialog.IsClosed()) return;
    dialog.CloseAlert();
    StageManager::Instance().EnterStage(StageType::LoginStage, {});
}

}  // namespace Hotfix
