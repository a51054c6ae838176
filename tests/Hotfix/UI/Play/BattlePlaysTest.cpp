// The scripted player's battle plays over real battles of the built content, through the real
// battle and guide windows: a fresh record's first battle is confirmed by a tap where the guide
// window points, the second (top level 2) drags a hero and buys and uses the rapid-fire booster.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

#include "Hotfix/Data/Game/StageRoadFixture.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/LocalData/Data/GuideData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/UI/Guide/GuideWindow.h"
#include "Hotfix/UI/Play/BattleDialogPlays.h"
#include "Hotfix/UI/Play/BattlePlays.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "Hotfix/UI/Game/RogueDialog.h"
#include "Hotfix/UI/Game/RogueItem.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace {

using namespace runtest;
using Hotfix::StageManager;
using Hotfix::StageType;

class BattlePlaysTest : public StageRoadFixture {
protected:
    // The screens as the client has them; the player, not the road, answers the first guide.
    void ProvideWindows() override {
        // The loading view as the client runs it: it hides once the battle scene is up.
        BaseLib::Loading::InitLoadingView();
        Hotfix::ScreensInstall::Install();
        // The fixture's home stand-in counts the returns home (and hands the first battle to its guide).
        Hotfix::UIWindowHelper::Provide(Hotfix::UIWindowHelper::kHomeWindow, nullptr);
        Hotfix::GameScreens::Installed().ShowFirstGuide = [] {};
    }

    // The player's loop: its step, the stage's physics step, one frame.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) {
            EXPECT_TRUE(player.Step(driver)) << player.Failure();
            Hotfix::StageManager::Instance().Update(kStep);
            Frame();
        }
        return done();
    }
    static std::string State() {
        GameModel* run = GameModel::Running();
        Hotfix::AlertDialogView* top = Hotfix::AlertDialogView::CurrentStacked();
        return std::string("; run ") + (run ? "" : "gone") +
               (run ? std::string(run->IsPause() ? "paused" : "playing") + ", holds " + std::to_string(run->HoldCount()) +
                          (run->IsSettle() ? ", settled" : "")
                    : "") +
               "; top dialog " + (top ? typeid(*top).name() : "none") + Why(top);
    }
    static std::string Why(Hotfix::AlertDialogView* top) {
        auto* rogue = dynamic_cast<Hotfix::RogueDialog*>(top);
        if (!rogue) return "";
        if (rogue->Cards().empty() || !rogue->Cards().front()->DisplayObject()) return " (no cards)";
        const std::string path = engine::UITestDriver::PathOf(rogue->Cards().front()->DisplayObject()) + "/btnChoose";
        engine::Transform* row = rogue->Cards().front()->DisplayObject()->transform()->Parent();
        std::string kids;
        for (int i = 0; i < row->ChildCount(); ++i)
            kids += std::string(row->GetChild(i)->gameObject()->ActiveSelf() ? "+" : "-") + row->GetChild(i)->gameObject()->Name() + " ";
        return " (" + path + ": " + engine::UITestDriver().WhyNotTappable(path) + "; cards " + std::to_string(rogue->Cards().size()) + ", row " + kids + ")";
    }
    std::string Moves() const {
        std::string out;
        for (const std::string& what : player.History()) out += (out.empty() ? "" : ", ") + what;
        return out;
    }
    bool Did(const std::string& what) const {
        const auto& h = player.History();
        return std::find(h.begin(), h.end(), what) != h.end();
    }
    // One battle entered from the home stage, played to its settlement and back home.
    void PlayOneBattle() {
        ASSERT_TRUE(PlayUntil([] { return GameModel::Running() != nullptr; }, 10)) << "no battle";
        const int homesBefore = homeShows;
        EXPECT_TRUE(PlayUntil([&] { return homeShows > homesBefore; }, 400)) << "the battle does not end; moves: " << Moves() << State();
    }

    engine::UITestDriver driver{kStep};
    Hotfix::ScriptedPlayer player;
};

TEST_F(BattlePlaysTest, TheFirstBattleRunsThroughTheGuideAndTheSecondDragsAHeroAndUsesABooster) {
    LogIn();
    Hotfix::AddBattlePlays(player);
    Hotfix::AddBattleDialogPlays(player);  // the cards, the end dialog
    StageManager::Instance().EnterStage(StageType::HomeStage);
    PlayOneBattle();
    EXPECT_TRUE(Did("taps where the guide points")) << "the guide's step was not played";
    const auto& done = Hotfix::LocalDataManager::Instance().GuideData->guides;
    EXPECT_NE(std::find(done.begin(), done.end(), 1), done.end()) << "the guide window records the first battle's guide";
    EXPECT_FALSE(Hotfix::GuideWindow::Visible());

    ASSERT_EQ(Hotfix::MapModel::Instance().GetTopLevel(), 2) << "the first battle is won";
    ASSERT_GE(Hotfix::ItemModel::Instance().GetItemNum(2), 50) << "gems for one booster";
    StageManager::Instance().EnterStage(StageType::GameStage);
    PlayOneBattle();
    EXPECT_TRUE(Did("drags a hero to the top of the column"));
    EXPECT_TRUE(Did("asks to buy a booster"));
    EXPECT_TRUE(Did("buys the booster for gems"));
    EXPECT_EQ(Hotfix::ItemModel::Instance().GetItemNum(11), 0) << "and used at once";
    EXPECT_FALSE(player.Failed()) << player.Failure();
}

}  // namespace
