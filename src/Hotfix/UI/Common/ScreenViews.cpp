#include "Hotfix/UI/Common/ScreenViews.h"

#include "Hotfix/UI/Common/AdsWaitWindow.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"
#include "Hotfix/UI/Home/CardView/CardView.h"
#include "Hotfix/UI/Home/Main/ComboDetailDialog.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Home/Shop/ShopView.h"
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
        {"StartPrepareDialog", StartPrepareDialog::kLayout, StartPrepareDialog::LayoutRows()},
        {"ComboDetailDialog", ComboDetailDialog::kLayout, RowsOf(ComboDetailDialog::kBindings)},
        {"CardView", CardView::kLayout, CardView::LayoutRows()},
        {"CardDetailDialog", CardDetailDialog::kLayout, RowsOf(CardDetailDialog::kBindings)},
        {"ShopView", ShopView::kLayout, ShopView::LayoutRows()},
    };
    return views;
}

}  // namespace Hotfix
