// The monster preview over the panels' layout and a stand-in run that spawns the first group every
// 2 s of battle time as the battle-run model does: the initial fill, the scroll and the removal at
// the left edge, the blocks of a group, a freeze, a short level, an item appended with none live,
// a rebuild while an item is being removed, and teardown balance.
#include "Hotfix/UI/Game/MonsterPreView.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "Hotfix/UI/Game/GamePanelsFixture.h"

namespace {

using namespace Hotfix;
using Group = GameModel::RefreshClass;

// The run's wave list and clocks as the model keeps them: the spawn clock starts at 1, stands
// still while frozen, and each time it passes 2 the first group spawns and leaves the list.
struct StandInRun {
    std::deque<Group> groups;
    float monsterDt = 1;
    float battleTime = 0;
    bool frozen = false;

    void Step(float dt) {
        battleTime += dt;
        if (frozen) return;
        monsterDt += dt;
        if (monsterDt > 2) {
            monsterDt -= 2;
            if (!groups.empty()) groups.pop_front();
        }
    }
    MonsterPreView::WaveSource Source() {
        MonsterPreView::WaveSource s;
        s.Groups = [this] { return &groups; };
        s.MonsterDt = [this] { return monsterDt; };
        s.Frozen = [this] { return frozen; };
        s.RefreshPaused = [] { return false; };
        s.BattleTime = [this] { return battleTime; };
        return s;
    }
    static Group Make(int32_t id, int32_t num) {
        Group g;
        g.Id = id;
        g.Num = num;
        g.HpRate = 1;
        return g;
    }
    void Fill(int n) {
        for (int i = 0; i < n; ++i) groups.push_back(Make(0, 2));
    }
};

class MonsterPreViewTest : public gamepanelstest::GamePanelsFixture {
protected:
    void SetUp() override {
        GamePanelsFixture::SetUp();
        view = std::make_unique<MonsterPreView>(run.Source());
        ASSERT_TRUE(view->SetDisplayObject(Child("SafeArea/top/MonsterPreView")));
    }
    void TearDown() override {
        view->Dispose();
        GamePanelsFixture::TearDown();
    }
    // Battle steps of 0.02 s, one engine frame each (the timer heap ticks every frame).
    void Run(float seconds) {
        const int steps = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < steps; ++i) {
            run.Step(0.02f);
            engine::Application::RunFrame(0.02f);
        }
    }
    int ContentChildren() const { return Child("SafeArea/top/MonsterPreView/background/content")->transform()->ChildCount(); }

    StandInRun run;
    std::unique_ptr<MonsterPreView> view;
};

TEST_F(MonsterPreViewTest, AtTheStartTwelveItemsStandTwoSecondsApartAndTheFirstLeavesWhenItsGroupSpawns) {
    run.Fill(20);
    view->Show({});
    ASSERT_EQ(view->ItemCount(), 12u);
    for (size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(view->ItemAt(i).PosX(), 25 + 50 * static_cast<float>(i)) << i;
    EXPECT_NE(view->TimerKey(), 0u);

    Run(0.96f);
    EXPECT_FALSE(view->ItemAt(0).Removing);
    EXPECT_NEAR(view->ItemAt(0).PosX(), 1, 0.6);
    Run(0.1f);  // the first group has spawned
    EXPECT_TRUE(view->ItemAt(0).Removing);
    ASSERT_EQ(view->ItemCount(), 13u) << "the next group is appended one step behind the newest";
    EXPECT_NEAR(view->ItemAt(12).PosX(), view->ItemAt(11).PosX() + 50, 0.01);
    EXPECT_NEAR(view->ItemAt(12).PosX(), 600 - 25 * 0.06f, 1.0);
    Run(0.5f);  // two blocks shrink 50 ms apart, then 100 ms
    EXPECT_EQ(view->ItemCount(), 12u);
    EXPECT_FALSE(view->ItemAt(0).Removing);
}

TEST_F(MonsterPreViewTest, AGroupDrawsItsMembersThenItsLeaderAndTheLeaderPopsFirst) {
    run.groups = {StandInRun::Make(2001, 3), StandInRun::Make(2002, 1)};
    view->Show({});
    ASSERT_EQ(view->ItemCount(), 2u);
    const auto& blocks = view->ItemAt(0).Blocks();
    ASSERT_EQ(blocks.size(), 4u);
    auto color = [](const engine::Ref<engine::GameObject>& b) { return b->GetComponent<engine::Image>()->GetColor(); };
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(color(blocks[i]), engine::Color(0.6f, 0.6f, 0.6f, 1)) << i;
    EXPECT_EQ(color(blocks[3]), engine::Color(1, 0, 0, 1));
    // A row whose colour is not three numbers leaves the template's colour.
    EXPECT_EQ(color(view->ItemAt(1).Blocks()[1]), engine::Color(1, 1, 1, 1));

    Run(0.06f);
    EXPECT_GT(blocks[3]->transform()->LocalScale().x, 0);
    EXPECT_EQ(blocks[0]->transform()->LocalScale().x, 0);
    Run(0.4f);
    for (const auto& b : blocks) EXPECT_FLOAT_EQ(b->transform()->LocalScale().x, 1);
}

TEST_F(MonsterPreViewTest, ItemsStandStillDuringAFreezeAndTheGroupsDueMeanwhileFollowTheNewest) {
    run.Fill(30);
    view->Show({});
    Run(0.5f);
    const float x0 = view->ItemAt(0).PosX();
    const size_t count = view->ItemCount();
    run.frozen = true;
    Run(3.0f);
    EXPECT_FLOAT_EQ(view->ItemAt(0).PosX(), x0);
    EXPECT_EQ(view->ItemCount(), count);
    run.frozen = false;
    Run(0.1f);
    ASSERT_GE(view->ItemCount(), count + 1);
    ASSERT_LE(view->ItemCount(), count + 2);
    for (size_t i = count; i < view->ItemCount(); ++i)
        EXPECT_NEAR(view->ItemAt(i).PosX(), view->ItemAt(i - 1).PosX() + 50, 0.01) << i;
}

TEST_F(MonsterPreViewTest, ALevelOfFiveGroupsShowsFiveItemsAndEndsEmpty) {
    run.Fill(5);
    view->Show({});
    EXPECT_EQ(view->ItemCount(), 5u);
    Run(2.0f);
    EXPECT_LE(view->ItemCount(), 5u);
    Run(10.0f);
    EXPECT_EQ(view->ItemCount(), 0u);
    EXPECT_EQ(ContentChildren(), 0);
}

TEST_F(MonsterPreViewTest, AnItemAppendedWhileNoneIsLiveTakesTheEndSlot) {
    view->Show({});  // nothing to fight at the show
    ASSERT_EQ(view->ItemCount(), 0u);
    run.groups = {StandInRun::Make(0, 1), StandInRun::Make(0, 1)};  // the first spawns at 1 s
    Run(1.02f);
    ASSERT_EQ(view->ItemCount(), 1u);
    EXPECT_NEAR(view->ItemAt(0).PosX(), 23 * 25, 1.0);
}

TEST_F(MonsterPreViewTest, ARebuildWhileAnItemShrinksLeavesTheNewTimelineWhole) {
    run.Fill(20);
    view->Show({});
    Run(1.06f);
    ASSERT_TRUE(view->ItemAt(0).Removing);
    view->Show({});  // rebuilt while the removal waits on its animation
    const size_t rebuilt = view->ItemCount();
    ASSERT_GT(rebuilt, 0u);
    Run(0.02f);
    Run(0.5f);
    EXPECT_GE(view->ItemCount(), rebuilt);
    for (size_t i = 0; i < view->ItemCount(); ++i) EXPECT_NE(view->ItemAt(i).DisplayObject(), nullptr) << i;
    EXPECT_EQ(ContentChildren(), static_cast<int>(view->ItemCount()));
}

TEST_F(MonsterPreViewTest, ALayoutWithoutTheItemTemplateIsLoggedAndShowsNothing) {
    view->Dispose();
    auto bare = engine::LayoutAsset::Parse(R"({"root": {"name": "MonsterPreView"}})", "Bare");
    ASSERT_NE(bare, nullptr);
    run.Fill(5);
    view = std::make_unique<MonsterPreView>(run.Source());
    ASSERT_TRUE(view->SetDisplayObject(engine::Layouts::Instantiate(*bare, TopRoot())));
    EXPECT_GE(log.CountErrors("MonsterPreItem"), 1);
    view->Show({});
    Run(3.0f);
    EXPECT_EQ(view->ItemCount(), 0u);
}

TEST_F(MonsterPreViewTest, ShowScrollAndHideLeaveNoTimerTweenOrWaitBehind) {
    run.Fill(40);
    const gamepanelstest::Balance before;
    for (int round = 0; round < 2; ++round) {
        view->Show({});
        Run(1.1f);  // one removal under way
        view->Hide(true);
        EXPECT_EQ(view->TimerKey(), 0u);
        Run(0.5f);
        EXPECT_EQ(gamepanelstest::Balance(), before) << "round " << round;
    }
}

}  // namespace
