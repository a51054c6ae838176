#include "Hotfix/UI/Common/ScreenViews.h"

#include "Hotfix/UI/Common/AdsWaitWindow.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Home/Main/AddPowerDialog.h"
#include "Hotfix/UI/Home/Main/MainView.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/Icon/RewardIcon.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "Hotfix/UI/System/LoseConnectDialog.h"
#include "Hotfix/UI/System/ReConnectDialog.h"
#include "Hotfix/UI/System/UpdateAppDialog.h"

namespace Hotfix {

const std::vector<ScreenView>& ScreenViews::All() {
    static const std::vector<ScreenView> views = {
        {"ItemIcon", ItemIcon::kLayout, RowsOf(ItemIcon::kBindings)},
        {"RewardIcon", RewardIcon::kLayout, RowsOf(RewardIcon::kBindings)},
        {"AdsWaitWindow", AdsWaitWindow::kLayout, RowsOf(AdsWaitWindow::kBindings)},
        {"LoginWindow", LoginWindow::kLayout, RowsOf(LoginWindow::kBindings)},
        {"KickDialog", KickDialog::kLayout, RowsOf(KickDialog::kBindings)},
        {"ReConnectDialog", ReConnectDialog::kLayout, {}},
        {"LoseConnectDialog", LoseConnectDialog::kLayout, RowsOf(LoseConnectDialog::kBindings)},
        {"UpdateAppDialog", UpdateAppDialog::kLayout, RowsOf(UpdateAppDialog::kBindings)},
        {"GameWindow", GameWindow::kLayout, GameWindow::LayoutRows()},
        {"HomeWindow", HomeWindow::kLayout, HomeWindow::LayoutRows()},
        {"MainView", MainView::kLayout, MainView::LayoutRows()},
        {"AddPowerDialog", AddPowerDialog::kLayout, RowsOf(AddPowerDialog::kBindings)},
    };
    return views;
}

}  // namespace Hotfix
