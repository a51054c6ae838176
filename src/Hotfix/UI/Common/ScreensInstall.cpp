#include "Hotfix/UI/Common/ScreensInstall.h"

#include <memory>

#include "Hotfix/Net/Socket/SocketServices.h"
#include "Hotfix/Stage/StageServices.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/UI/Common/AdsWaitWindow.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "Hotfix/UI/System/LoseConnectDialog.h"
#include "Hotfix/UI/System/ReConnectDialog.h"
#include "Hotfix/UI/System/UpdateAppDialog.h"

namespace Hotfix {

void ScreensInstall::Install() {
    StageServices::Installed().MakeUpdateDialog = [](std::function<void()> later) -> std::shared_ptr<AlertDialogView> {
        auto dialog = std::make_shared<UpdateAppDialog>();
        dialog->SetLaterCallBack(std::move(later));
        return dialog;
    };
    SocketServices& socket = SocketServices::Installed();
    socket.MakeKickDialog = [] { return std::make_shared<KickDialog>(); };
    socket.MakeReConnectDialog = [] { return std::make_shared<ReConnectDialog>(); };
    socket.MakeLoseConnectDialog = [] { return std::make_shared<LoseConnectDialog>(); };
    UIWindowHelper::Provide(UIWindowHelper::kLoginWindow, [] { return std::make_unique<LoginWindow>(); });
    UIWindowHelper::Provide(UIWindowHelper::kAdsWaitWindow, [] { return std::make_unique<AdsWaitWindow>(); });
    UIWindowHelper::Provide(UIWindowHelper::kGameWindow, [] { return std::make_unique<GameWindow>(); });
    UIWindowHelper::Provide(UIWindowHelper::kHomeWindow, [] { return std::make_unique<HomeWindow>(); });
    GameWindow::InstallRunAnswers();
}

}  // namespace Hotfix
