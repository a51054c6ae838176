// The battle dialogs over a battle run of the built content (chapter 1 with rewards of the test's
// own): what the result dialogs grant against the record, the wheel's angle table and its "free or
// advertisement" rule, the pause held around every battle dialog, a close while the icons load, a
// dialog covered and shown again, and the rewards dialog's single flight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseLib/UI/Loading.h"
#include "Game/Manager/SkeletonResPool.h"
#include "Hotfix/Data/Game/StageRoadFixture.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/UI/Game/FailDialog.h"
#include "Hotfix/UI/Game/GamePauseDialog.h"
#include "Hotfix/UI/Game/ReviveDialog.h"
#include "Hotfix/UI/Game/RogueDialog.h"
#include "Hotfix/UI/Game/SlotsView.h"
#include "Hotfix/UI/Game/VictoryDialog.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/UI/UITestDriver.h"

namespace {

using namespace runtest;
using Hotfix::AlertDialogView;
using Hotfix::BattleResultDialog;
using Hotfix::ItemData;

class BattleDialogsTest : public StageRoadFixture {
protected:
    void ProvideWindows() override {
        BaseLib::Loading::InitLoadingView();
        BaseLib::Loading::HideLoading(true, 0);
        Hotfix::ScreensInstall::Install();
        // The fixture's home stand-in counts the returns home (and hands the first battle to its guide).
        Hotfix::UIWindowHelper::Provide(Hotfix::UIWindowHelper::kHomeWindow, nullptr);
    }
    // A run of chapter 1 with `reward`, set up, `kill` of `total` monsters killed.
    GameModel& RunOf(const std::string& reward, int32_t kill, int32_t total) {
        Chapter({{"Reward", reward}}, "none");
        LogIn();
        GameModel& run = SetUpRun();
        run.KillMonster = kill;
        run.TotalMonster = total;
        return run;
    }
    template <class D>
    std::shared_ptr<D> Open(engine::Args args = {}) {
        auto dialog = std::make_shared<D>();
        AlertDialogView::Launch(dialog, std::move(args));
        EXPECT_TRUE(FramesUntil([&] { return dialog->IsShow(); }, 1)) << dialog->UIName() << " did not show";
        return dialog;
    }
    void Tap(const Hotfix::UIBaseView& view, const std::string& child) {
        const std::string path = engine::UITestDriver::PathOf(view.DisplayObject()) + "/" + child;
        EXPECT_TRUE(driver.TapPath(path)) << driver.LastError();
    }
    static int32_t Count(int32_t id) {
        for (const ItemData& item : User().Item)
            if (item.CId == id) return item.Num;
        return 0;
    }
    engine::UITestDriver driver;
};

TEST_F(BattleDialogsTest, TheResultDialogsGrantTheScaledRewardsOnceAndTheWheelAddsToTheGoldWithoutTheFlatBonus) {
    struct Case {
        const char* name;
        bool victory;
        const char* reward;
        int32_t kill, total, flat;
        std::vector<ItemData> granted;
        bool ticketCounter;
    };
    const Case cases[] = {
        {"victory, 30 of 40, wheel gold 20", true, "1,100", 30, 40, 20, {{1, 95}}, false},
        {"defeat, half of gold and tickets", false, "1,100|3,10", 20, 40, 0, {{1, 25}, {3, 2}}, true},
        {"defeat, tickets floored to none", false, "1,100|3,10|4,8", 1, 40, 0, {{1, 1}}, true},
        {"defeat, only the wheel's gold", false, "1,100", 0, 40, 30, {{1, 30}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameModel& run = RunOf(c.reward, c.kill, c.total);
        run.TurnAttributeType = Game::AttributeType::SettleGoldAdd;
        run.TurnAttributeValue = static_cast<float>(c.flat);
        const BattleResultDialog::Rewards r = BattleResultDialog::ScaledRewards(run, c.victory);
        EXPECT_EQ(r.items, c.granted);
        EXPECT_EQ(r.ticketCounter, c.ticketCounter);
        run.Dispose();
        ResetModels();
    }

    // On screen: 95 gold on opening, then x3 of the wheel adds (95 - 20) x 2, as the button showed.
    GameModel& run = RunOf("1,100", 30, 40);
    run.TurnAttributeType = Game::AttributeType::SettleGoldAdd;
    run.TurnAttributeValue = 20;
    const int32_t before = Count(Hotfix::ItemID::Gold);
    auto dialog = Open<Hotfix::VictoryDialog>();
    EXPECT_EQ(driver.Text(engine::UITestDriver::PathOf(dialog->DisplayObject()) + "/SafeArea/Content/progress/progressPercent"), "75%");
    EXPECT_EQ(Count(Hotfix::ItemID::Gold), before + 95);
    dialog->Slots()->Stop();
    dialog->Slots()->SetPointer(15);  // x3
    Tap(*dialog, "SafeArea/Content/btnDouble");
    EXPECT_EQ(Count(Hotfix::ItemID::Gold), before + 245);
    EXPECT_EQ(driver.Text(engine::UITestDriver::PathOf(dialog->DisplayObject()) + "/SafeArea/Content/btnDouble/slotsClaim"), "+245");
    dialog->OnDoubleClick();  // a second press grants nothing more
    EXPECT_EQ(Count(Hotfix::ItemID::Gold), before + 245);
    const int homes = homeShows;
    FramesUntil([&] { return homeShows > homes; }, 3);  // 2 s later it goes home
    EXPECT_EQ(homeShows, homes + 1);
}

TEST_F(BattleDialogsTest, TheWheelReadsItsMultiplierFromThePointerAndStopsAtOnce) {
    const std::pair<float, int32_t> table[] = {{0, 4},   {5, 4},    {-8.9f, 4}, {9, 3},   {15, 3},  {-23.9f, 3},
                                               {24, 2},  {30, 2},   {-30, 2},   {350, 3}, {180, 2}, {-37, 2}};
    for (const auto& [angle, value] : table) EXPECT_EQ(Hotfix::SlotsView::ValueOfAngle(angle), value) << angle << " degrees";

    RunOf("1,100", 10, 10);
    auto dialog = Open<Hotfix::FailDialog>();
    Hotfix::SlotsView* wheel = dialog->Slots();
    ASSERT_NE(wheel, nullptr);
    int calls = 0;
    wheel->OnValueChangeAction = [&] { ++calls; };
    FramesUntil([] { return false; }, 0.5f);
    EXPECT_GT(calls, 0) << "the pointer swings";
    wheel->Stop();
    const int stoppedAt = calls;
    const int32_t frozen = wheel->GetValue();
    FramesUntil([] { return false; }, 2);
    EXPECT_EQ(calls, stoppedAt) << "not one more frame of the swing after the stop";
    EXPECT_EQ(wheel->GetValue(), frozen);
}

TEST_F(BattleDialogsTest, TheFreeOrAdvertisementRuleFollowsTheTopLevelReadWhenTheDialogOpens) {
    struct Rule {
        int32_t topLevel;
        bool badge, needsAds;
    };
    for (const Rule& r : {Rule{1, false, false}, Rule{2, false, false}, Rule{3, true, false}, Rule{4, true, true}, Rule{12, true, true}}) {
        EXPECT_EQ(BattleResultDialog::ShowsAdsBadge(r.topLevel), r.badge) << r.topLevel;
        EXPECT_EQ(BattleResultDialog::DoubleNeedsAds(r.topLevel), r.needsAds) << r.topLevel;
    }
    // Won at top level 3: the chapter advances to 4 right after the launch, the double stays free.
    RunOf("1,100", 10, 10);
    User().maxLevel = 3;
    User().curLevel = 3;
    auto dialog = std::make_shared<Hotfix::VictoryDialog>();
    AlertDialogView::Launch(dialog, {});
    Hotfix::MapModel::Instance().GameVictory();
    ASSERT_TRUE(FramesUntil([&] { return dialog->IsShow(); }, 1));
    EXPECT_EQ(dialog->TopLevel(), 3);
    const int32_t before = Count(Hotfix::ItemID::Gold);
    dialog->Slots()->Stop();
    dialog->Slots()->SetPointer(0);  // x4
    Tap(*dialog, "SafeArea/Content/btnDouble");
    EXPECT_EQ(Count(Hotfix::ItemID::Gold), before + 300) << "granted at once, without an advertisement";
}

TEST_F(BattleDialogsTest, TheBattleIsPausedExactlyWhileAHoldingDialogIsUp) {
    GameModel& run = RunOf("1,100", 0, 10);
    run.Resume();
    ASSERT_FALSE(run.IsPause());
    const std::vector<const Hotfix::RougeSkillDef*> none;
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<AlertDialogView>()>>> dialogs = {
        {"rogue", [&] { return Open<Hotfix::RogueDialog>(engine::MakeArgs(none, false)); }},
        {"pause", [&] { return Open<Hotfix::GamePauseDialog>(); }},
    };
    for (const auto& [name, open] : dialogs) {
        SCOPED_TRACE(name);
        std::shared_ptr<AlertDialogView> dialog = open();
        EXPECT_TRUE(run.IsPause());
        run.Resume();  // a plain resume (an advertisement's end) does not run the battle under the dialog
        EXPECT_TRUE(run.IsPause());
        run.Pause();  // someone else pauses meanwhile (a guide)
        dialog->CloseAlert();
        FramesUntil([&] { return dialog->IsClosed(); }, 1);
        EXPECT_TRUE(run.IsPause()) << "the other pause stands";
        run.Resume();
        EXPECT_FALSE(run.IsPause());
        EXPECT_EQ(run.HoldCount(), 0u);
    }
    // The revive dialog closed by CloseAll: the battle does not stay paused, it is lost.
    run.Pause();  // as GameRevive pauses before the dialog
    auto revive = Open<Hotfix::ReviveDialog>();
    EXPECT_EQ(run.HoldCount(), 1u);
    AlertDialogView::CloseAll();
    EXPECT_EQ(run.HoldCount(), 0u);
    ASSERT_TRUE(FramesUntil([&] { return run.IsSettle(); }, 1)) << "the unanswered revive ends the battle";
    EXPECT_TRUE(FramesUntil([] { return dynamic_cast<Hotfix::FailDialog*>(AlertDialogView::CurrentStacked()) != nullptr; }, 1));
}

TEST_F(BattleDialogsTest, ACoveredResultDialogComesBackWithoutASecondGrantAndFliesOnceAfterItsClose) {
    RunOf("1,100|301,2", 10, 10);  // a card among the rewards: an icon in the bottom row
    int flights = 0;
    Hotfix::ItemModel::Instance().AddEventListener("ItemEvent.ItemFly", [&](const Hotfix::BaseEvent&) { ++flights; });
    const int32_t before = Count(Hotfix::ItemID::Gold);
    auto dialog = Open<Hotfix::VictoryDialog>();
    auto rewards = Hotfix::RewardsDialog::ShowRewards({{2, 5}}, Hotfix::RewardType::Item);  // covers it
    FramesUntil([&] { return rewards->IsShow(); }, 1);
    EXPECT_FALSE(dialog->IsShow());
    rewards->CloseAlert();
    ASSERT_TRUE(FramesUntil([&] { return dialog->IsShow(); }, 1)) << "back on top";
    EXPECT_EQ(flights, 1) << "the rewards dialog flew once, the covered victory not yet";
    EXPECT_EQ(Count(Hotfix::ItemID::Gold), before + 100) << "granted once";
    FramesUntil([&] { return dialog->BottomIconCount() > 0; }, 1);
    EXPECT_EQ(dialog->BottomIconCount(), 1u);
    dialog->Back();
    dialog->Back();  // a double tap goes home once
    FramesUntil([] { return false; }, 1.5f);
    EXPECT_EQ(flights, 2);
    EXPECT_EQ(homeShows, 1);
}

TEST_F(BattleDialogsTest, AResultDialogClosedWhileItsIconsLoadWritesNothingIntoItsPooledLayout) {
    RunOf("1,100|301,2|302,1", 10, 10);
    auto dialog = std::make_shared<Hotfix::VictoryDialog>();
    AlertDialogView::Launch(dialog, {});
    ASSERT_TRUE(FramesUntil([&] { return dialog->IsShow(); }, 1));
    AlertDialogView::CloseAll();  // the icons are still on their way
    const int32_t gold = Count(Hotfix::ItemID::Gold);
    FramesUntil([] { return false; }, 1.5f);
    EXPECT_EQ(dialog->BottomIconCount(), 0u);
    EXPECT_EQ(Count(Hotfix::ItemID::Gold), gold);
    // The next dialog on the same pooled layout starts with an empty bottom row of its own.
    auto next = Open<Hotfix::VictoryDialog>();
    FramesUntil([&] { return next->BottomIconCount() == 2; }, 1);
    EXPECT_EQ(next->BottomIconCount(), 2u);
    EXPECT_EQ(engine::UITestDriver::Find(next->DisplayObject(), "SafeArea/Content/rewards/botRewards")->transform()->ChildCount(), 2);
}

TEST_F(BattleDialogsTest, TheRewardsDialogKeepsItsOwnListAndItsIdleSwitchEndsWithIt) {
    LogIn();
    Game::SkeletonResPool::InstallSource();  // the figures' data, as the start-up installs it
    std::vector<ItemData> items = {{1, 10}, {2, 3}};
    auto dialog = Hotfix::RewardsDialog::ShowRewards(items, Hotfix::RewardType::GoldBox);
    items.clear();
    ASSERT_TRUE(FramesUntil([&] { return dialog->IsShow(); }, 1));
    EXPECT_EQ(dialog->Items(), (std::vector<ItemData>{{1, 10}, {2, 3}}));
    FramesUntil([&] { return dialog->IconCount() == 2; }, 2);
    auto* spine = engine::UITestDriver::Find(dialog->DisplayObject(), "SafeArea/box")->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(spine, nullptr);
    const auto& asked = spine->State()->Requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().name, "jin_open");
    AlertDialogView::CloseAll();  // closed before the idle loop would start
    FramesUntil([] { return false; }, 5);
    EXPECT_EQ(asked.back().name, "jin_open") << "no idle switch into the pooled layout";
    // Left open, the box loops its idle about 4 s after it began opening.
    auto open = Hotfix::RewardsDialog::ShowRewards({{1, 1}}, Hotfix::RewardType::SliverBox);
    FramesUntil([] { return false; }, 5);
    auto* openSpine = engine::UITestDriver::Find(open->DisplayObject(), "SafeArea/box")->GetComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(openSpine->State()->Requests().back().name, "yin_idle");
    EXPECT_TRUE(openSpine->State()->Requests().back().loop);
}

}  // namespace
