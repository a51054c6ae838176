// The scripted player on the hero and role tabs: it draws with gold, levels what can level and
// equips the better piece, through the real screens, and the record shows it.
#include <gtest/gtest.h>

#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/UI/Home/Hero/HeroView.h"
#include "Hotfix/UI/Home/HeroScreensFixture.h"
#include "Hotfix/UI/Home/Role/RoleView.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"

namespace {

using namespace Hotfix;

class HeroPlaysTest : public herotest::HeroScreensFixture {
protected:
    // Plays until the player has had nothing to do for a second.
    void PlayOut(ScriptedPlayer& player) {
        int idle = 0;
        for (int frame = 0; frame < 3000 && idle < 60; ++frame) {
            const int32_t before = player.MovesMade();
            ASSERT_TRUE(player.Step(driver)) << player.Failure();
            driver.RunFrames(1);
            idle = player.MovesMade() == before ? idle + 1 : 0;
        }
    }
};

TEST_F(HeroPlaysTest, ThePlayerDrawsLevelsAHeroAndEquipsTheBetterPiece) {
    Start(R"({"UserData":{"maxLevel":3},"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":7},{"lv":1,"id":202,"clip":0}]},)"
          R"("RoleData":{"EquipList":[{"CId":10012,"Num":1},{"CId":10015,"Num":1}]}})");
    SetItem(1, 950);
    ScriptedPlayer player;
    player.AddScreenPlays();
    HeroView& heroes = ShowPage<HeroView>();
    PlayOut(player);
    EXPECT_EQ(Gold(), 50) << "ten draws for 900 gold";
    EXPECT_GE(HeroModel::Instance().GetHeroLevel(201), 2);
    EXPECT_FALSE(HeroModel::Instance().CanLevelUp(201));
    EXPECT_EQ(OpenDialogCount(), 0u);
    heroes.Hide(true);
    ShowPage<RoleView>();
    PlayOut(player);
    // The best piece by quality (the mark the bag shows): 10015, quality 5, over the worn quality 1.
    EXPECT_EQ(RoleModel::Instance().GetSlotEquip(0), 10015);
    EXPECT_EQ(RoleModel::Instance().GetEquipList(), (std::vector<int32_t>{10012, 10011}));
    EXPECT_EQ(OpenDialogCount(), 0u);
    const auto& history = player.History();
    EXPECT_NE(std::find(history.begin(), history.end(), "levels a hero up"), history.end());
    EXPECT_NE(std::find(history.begin(), history.end(), "equips the better piece"), history.end());
}

}  // namespace
