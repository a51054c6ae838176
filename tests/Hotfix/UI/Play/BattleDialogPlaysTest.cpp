// The scripted player over real battles of the built content: every battle dialog is answered by
// tapping (the card choices, the revive, the wheel or the claim of the end dialog), each battle
// ends back home, and the record holds what the end dialog showed as granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/StandInAdProvider.h"
#include "Hotfix/Data/Game/StageRoadFixture.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/UI/Game/BattleResultDialog.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace {

using namespace runtest;
using Hotfix::StageManager;
using Hotfix::StageType;

class BattleDialogPlaysTest : public StageRoadFixture {
protected:
    void ProvideWindows() override {
        BaseLib::Loading::InitLoadingView();  // as at start-up: the stages show and hide it
        Hotfix::ScreensInstall::Install();
        // The fixture's home stand-in counts the returns home (and hands the first battle to its guide).
        Hotfix::UIWindowHelper::Provide(Hotfix::UIWindowHelper::kHomeWindow, nullptr);
    }
    static const Hotfix::BattleResultDialog* EndDialog() {
        auto* dialog = dynamic_cast<Hotfix::BattleResultDialog*>(Hotfix::AlertDialogView::CurrentStacked());
        return dialog && dialog->Granted() ? dialog : nullptr;
    }
    static int32_t GoldOf(const std::vector<Hotfix::ItemData>& items) {
        int32_t n = 0;
        for (const Hotfix::ItemData& item : items)
            if (item.CId == Hotfix::ItemID::Gold) n += item.Num;
        return n;
    }
    engine::UITestDriver driver;
};

TEST_F(BattleDialogPlaysTest, ThreeBattlesEndThroughTheTappedDialogsAndTheRecordHoldsTheGrant) {
    // Advertisements come from the stand-in provider, as in the client (the player watches one to
    // revive once a battle).
    Hotfix::AdsModel::ResetForTests();
    Hotfix::AdsModel::SetHostBypass(false);
    BaseLib::AdSDK::ResetForTests();
    BaseLib::AdSDK::Instance().SetAdProvider(std::make_unique<BaseLib::StandInAdProvider>());
    BaseLib::AdSDK::Instance().Init();
    for (int i = 0; i < 3; ++i) Frame();
    LogIn();
    Hotfix::ScriptedPlayer player(3);
    player.AddScreenPlays();
    StageManager::Instance().EnterStage(StageType::HomeStage);
    ASSERT_TRUE(FramesUntil([&] { return homeShows == 1; }, 10));  // the first show hands battle 1 to its guide
    for (int battle = 1; battle <= 3; ++battle) {
        SCOPED_TRACE("battle " + std::to_string(battle));
        if (battle > 1) StageManager::Instance().EnterStage(StageType::GameStage);
        const int homes = homeShows;
        const int32_t goldBefore = Gold();
        int32_t shownGold = -1;
        const bool home = FramesUntil(
            [&] {
                EXPECT_TRUE(player.Step(driver)) << player.Failure();
                if (const Hotfix::BattleResultDialog* end = EndDialog()) shownGold = GoldOf(end->Items());
                return homeShows > homes || player.Failed();
            },
            600);
        std::string last;
        for (const std::string& move : player.History()) last += move + "; ";
        {
            const Hotfix::GameModel* run = Hotfix::GameModel::Existing();
            Hotfix::AlertDialogView* top = Hotfix::AlertDialogView::CurrentStacked();
            ASSERT_TRUE(home) << "battle " << battle << " did not come home; moves: " << player.MovesMade() << " (" << last << ")"
                              << " stage " << static_cast<int>(StageManager::Instance().GetStage()) << " run " << (run ? 1 : 0)
                              << " paused " << (run ? run->IsPause() : -1) << " settle " << (run ? run->IsSettle() : -1)
                              << " dialog " << (top ? top->UIName() : std::string("none")) << " listed " << Hotfix::AlertDialogView::ListDialogs().size()
                              << " claim: " << (top ? driver.WhyNotTappable(engine::UITestDriver::PathOf(top->DisplayObject()) + "/SafeArea/Content/btnClaim") : "")
                              << " double: " << (top ? driver.WhyNotTappable(engine::UITestDriver::PathOf(top->DisplayObject()) + "/SafeArea/Content/btnDouble") : "");
        }
        ASSERT_FALSE(player.Failed()) << player.Failure();
        EXPECT_GE(shownGold, 0) << "no end dialog was shown";
        EXPECT_EQ(Gold(), goldBefore + shownGold) << "the record holds the gold the end dialog granted";
        EXPECT_EQ(Hotfix::AlertDialogView::CurrentStacked(), nullptr);
    }
    const std::vector<std::string>& moves = player.History();
    EXPECT_NE(std::find(moves.begin(), moves.end(), "picks a card"), moves.end());
    Hotfix::AdsModel::ResetForTests();
    BaseLib::AdSDK::ResetForTests();
}

}  // namespace
