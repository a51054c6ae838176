/*
 * Gathers the registered views into one constant table, each entry joining a class name to its
 * layout path and a flat list of (path, kind) rows. The rows come from the views themselves:
 * RowsOf reduces a static kBindings table, while a view with LayoutRows assembles its own list. A
 * row changed in a kBindings table therefore reaches the registry without an edit here. No view is
 * constructed for this, since only static members are read. CheckBindings can then hold the rows
 * against an instance of the layout.
 */
#include "Hotfix/UI/Common/ScreenViews.h"

#include "Hotfix/UI/Common/AdsWaitWindow.h"
#include "Hotfix/UI/Common/ConfirmDialog.h"
#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/UI/Game/FailDialog.h"
#include "Hotfix/UI/Game/GamePauseDialog.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"
#include "Hotfix/UI/Home/CardView/CardView.h"
#include "Hotfix/UI/Home/Main/AdsRewardDialog.h"
#include "Hotfix/UI/Home/Main/ComboDetailDialog.h"
#include "Hotfix/UI/Home/Main/EntryRewardsDialog.h"
#include "Hotfix/UI/Home/Main/RoyalPassDialog.h"
#include "Hotfix/UI/Home/Main/SignIn/SignInDialog.h"
#include "Hotfix/UI/Home/Main/SubscribeDialog.h"
#include "Hotfix/UI/Home/Main/Task/TaskDialog.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Game/ReviveDialog.h"
#include "Hotfix/UI/Game/RogueDialog.h"
#include "Hotfix/UI/Game/RogueIcon.h"
#include "Hotfix/UI/Game/RogueItem.h"
#include "Hotfix/UI/Game/VictoryDialog.h"
#include "Hotfix/UI/Home/Main/Setting/AudioMusicContent.h"
#include "Hotfix/UI/Home/Main/Setting/SettingDialog.h"
#include "Hotfix/UI/System/AccountDeletionDialog.h"
#include "Hotfix/UI/Home/Hero/HeroDetailDialog.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"
#include "Hotfix/UI/Home/Hero/HeroUnlockDialog.h"
#include "Hotfix/UI/Home/Hero/HeroView.h"
#include "Hotfix/UI/Home/Main/ItemUnlockDialog.h"
#include "Hotfix/UI/Home/Main/UnlockDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipCompareDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"
#include "Hotfix/UI/Home/Role/RoleView.h"
#include "Hotfix/UI/Game/BuyItemDialog.h"
#include "Hotfix/UI/Guide/GuideWindow.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Home/Main/AddPowerDialog.h"
#include "Hotfix/UI/Home/Main/MainView.h"
#include "Hotfix/UI/Home/Shop/ShopView.h"
#include "Hotfix/UI/Home/Main/Racing/RacingOpenDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingStartDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingWidget.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/Icon/RewardIcon.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "Hotfix/UI/System/LoseConnectDialog.h"
#include "Hotfix/UI/System/ReConnectDialog.h"
#include "Hotfix/UI/System/UpdateAppDialog.h"

namespace Hotfix {

// Builds the table on the first call and hands out the same object afterwards. Keeping it local to
// the function matters: a vector at namespace scope could be constructed before static data of
// other source files that its entries read, because C++ leaves that order open between files. The
// language also makes the first initialisation happen once, even if two threads arrive together,
// but the first caller pays for copying the whole initialiser list into the vector.
const std::vector<ScreenView>& ScreenViews::All() {
    // Each entry is name, layout, rows in the field order of ScreenView; the first two are both
    // strings, so swapping them still compiles. RowsOf takes its row count from the array type:
    // RewardsDialog::kBindings is declared with 4 entries, so it yields four rows. The empty list
    // of ReConnectDialog registers its layout with nothing to check, and CheckBindings returns no
    // message for it. AccountDeletionDialog and DeletionConfirmDialog both use
    // DeletionQuestion::kBindings with their own kLayout, so a path changed in that table must
    // exist in both layouts.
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
        {"RogueDialog", RogueDialog::kLayout, RogueDialog::LayoutRows()},
        {"VictoryDialog", VictoryDialog::kLayout, VictoryDialog::LayoutRows()},
        {"FailDialog", FailDialog::kLayout, FailDialog::LayoutRows()},
        {"ReviveDialog", ReviveDialog::kLayout, RowsOf(ReviveDialog::kBindings)},
        {"GamePauseDialog", GamePauseDialog::kLayout, GamePauseDialog::LayoutRows()},
        {"RewardsDialog", RewardsDialog::kLayout, RowsOf(RewardsDialog::kBindings)},
        {"ConfirmDialog", ConfirmDialog::kLayout, RowsOf(ConfirmDialog::kBindings)},
        {"AudioMusicContent", AudioMusicContent::kLayout, RowsOf(AudioMusicContent::kBindings)},
        {"SettingDialog", SettingDialog::kLayout, SettingDialog::LayoutRows()},
        {"AccountDeletionDialog", AccountDeletionDialog::kLayout, RowsOf(DeletionQuestion::kBindings)},
        {"DeletionConfirmDialog", DeletionConfirmDialog::kLayout, RowsOf(DeletionQuestion::kBindings)},
        {"RacingStartDialog", RacingStartDialog::kLayout, RowsOf(RacingStartDialog::kBindings)},
        {"RacingOpenDialog", RacingOpenDialog::kLayout, RacingOpenDialog::LayoutRows()},
        {"RacingWidget", RacingWidget::kLayout, RacingWidget::LayoutRows()},
        {"HeroView", HeroView::kLayout, HeroView::LayoutRows()},
        {"HeroDetailDialog", HeroDetailDialog::kLayout, HeroDetailDialog::LayoutRows()},
        {"HeroRewardsDialog", HeroRewardsDialog::kLayout, HeroRewardsDialog::LayoutRows()},
        {"HeroUnlockDialog", HeroUnlockDialog::kLayout, RowsOf(HeroUnlockDialog::kBindings)},
        {"ItemUnlockDialog", ItemUnlockDialog::kLayout, RowsOf(ItemUnlockDialog::kBindings)},
        {"UnlockDialog", UnlockDialog::kLayout, RowsOf(UnlockDialog::kBindings)},
        {"RoleView", RoleView::kLayout, RoleView::LayoutRows()},
        {"RoleEquipDialog", RoleEquipDialog::kLayout, RowsOf(RoleEquipDialog::kBindings)},
        {"RoleEquipCompareDialog", RoleEquipCompareDialog::kLayout, RoleEquipCompareDialog::LayoutRows()},
        {"BuyItemDialog", BuyItemDialog::kLayout, RowsOf(BuyItemDialog::kBindings)},
        {"GuideWindow", GuideWindow::kLayout, RowsOf(GuideWindow::kBindings)},
        {"HomeWindow", HomeWindow::kLayout, HomeWindow::LayoutRows()},
        {"MainView", MainView::kLayout, MainView::LayoutRows()},
        {"AddPowerDialog", AddPowerDialog::kLayout, RowsOf(AddPowerDialog::kBindings)},
        {"ShopView", ShopView::kLayout, ShopView::LayoutRows()},
        {"TaskDialog", TaskDialog::kLayout, TaskDialog::LayoutRows()},
        {"SignInDialog", SignInDialog::kLayout, SignInDialog::LayoutRows()},
        {"EntryRewardsDialog", EntryRewardsDialog::kLayout, RowsOf(EntryRewardsDialog::kBindings)},
        {"SubscribeDialog", SubscribeDialog::kLayout, RowsOf(SubscribeDialog::kBindings)},
        {"RoyalPassDialog", RoyalPassDialog::kLayout, RoyalPassDialog::LayoutRows()},
        {"AdsRewardDialog", AdsRewardDialog::kLayout, RowsOf(AdsRewardDialog::kBindings)},
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers can
    // iterate or keep pointers to entries without copying. The vector is const and is never
    // refilled, which means a view can't be registered at run time; it has to be in the list above
    // before the first call.
    return views;
}

}  // namespace Hotfix
