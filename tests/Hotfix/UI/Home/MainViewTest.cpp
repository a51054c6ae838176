// The main page: the play button enters the game stage at once below top level 6 (once, however
// often it is tapped) and opens the preparation from 6 on; a previewed level is left by the play
// button without a battle; the level drawn last is the one shown; the keys of the last battle fly.
#include <gtest/gtest.h>

#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Home/HomeFixture.h"
#include "Hotfix/UI/Home/Main/ChapterListView.h"

namespace {

using namespace Hotfix;
using Hotfix::StageType;

class MainViewTest : public hometest::HomeFixture {
protected:
    void TearDown() override {
        MainView::ResetDialogsForTests();
        HomeFixture::TearDown();
    }
    std::string Play() const { return MainPath("SafeArea/btnPlay"); }
    std::string Title() const { return Text(MainPath("SafeArea/chapter/chapterTitle")); }
};

TEST_F(MainViewTest, BelowTopLevelSixPlayEntersTheGameStageOnceForADoubleTap) {
    OpenHome(5);
    const int before = Entries(StageType::GameStage);
    Tap(Play());
    Tap(Play());
    Frames(2);
    EXPECT_EQ(Entries(StageType::GameStage), before + 1);
}

TEST_F(MainViewTest, FromTopLevelSixPlayOpensThePreparation) {
    int prepared = 0;
    MainView::Dialogs().StartPrepare = [&] { ++prepared; };
    OpenHome(6);
    const int before = Entries(StageType::GameStage);
    Tap(Play());
    Frames(2);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(Entries(StageType::GameStage), before) << "the preparation's own play button enters the battle";
}

TEST_F(MainViewTest, PlayLeavesAPreviewedLevelWithoutABattle) {
    OpenHome(2);
    EXPECT_EQ(Title(), "Chapter 2");
    Main()->UpdateTempMap(3);  // the list came to rest on level 3
    Frames(2);
    EXPECT_TRUE(Main()->BackShown());
    EXPECT_EQ(Title(), "Chapter 3");
    const int before = Entries(StageType::GameStage);
    Tap(Play());
    Advance(0.5);
    EXPECT_FALSE(Main()->BackShown());
    EXPECT_EQ(Title(), "Chapter 2");
    EXPECT_EQ(Entries(StageType::GameStage), before);
}

TEST_F(MainViewTest, TheLevelDrawnLastIsShownWhateverItsPictureWaitsFor) {
    loader->Hold("Atlas/Main.spriteAtlas");
    OpenHome(1);
    Main()->UpdateTempMap(2);
    Main()->UpdateTempMap(3);
    loader->Release("Atlas/Main.spriteAtlas");
    Frames(3);
    EXPECT_EQ(driver.SpriteName(MainPath("SafeArea/chapter/chapterImg")).value_or(""), "Main/UI_main_map3");
    EXPECT_EQ(Title(), "Chapter 3");
    EXPECT_TRUE(Shown(MainPath("SafeArea/bg/color3")));
    EXPECT_FALSE(Shown(MainPath("SafeArea/bg/color1")));
}

TEST_F(MainViewTest, SevenKeysCollectedShowPlusSevenAndFiveFly) {
    OpenHome(11, [] { UserModel::Instance().AddRoyalExp = 7; });
    engine::Transform* holder = Main()->Find("SafeArea/btnRoyalPass/royalPassUnlock/key")->transform();
    EXPECT_EQ(holder->ChildCount(), 1 + MainView::kMaxFlyingKeys) << "the hidden template and five flying keys";
    EXPECT_EQ(UserModel::Instance().AddRoyalExp, 0);
    Advance(1.5);
    EXPECT_EQ(Text(MainPath("SafeArea/btnRoyalPass/royalPassUnlock/royalNum")), "+7");
    EXPECT_TRUE(Shown(MainPath("SafeArea/btnRoyalPass/royalPassUnlock/royalNum")));
    Advance(2);
    EXPECT_EQ(holder->ChildCount(), 1) << "the keys have landed and gone";
    EXPECT_FALSE(Shown(MainPath("SafeArea/btnRoyalPass/royalPassUnlock/royalNum")));
}

}  // namespace
