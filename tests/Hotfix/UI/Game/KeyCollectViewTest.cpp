// The key counter over the panels' layout: the count shown, a key that counts only when its icon
// lands (after at most 1.2 s), a key still in the air when the counter hides, and teardown balance.
#include "Hotfix/UI/Game/KeyCollectView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Hotfix/Data/Game/Event/GameEvent.h"
#include "Hotfix/UI/Game/GamePanelsFixture.h"

namespace {

using namespace Hotfix;

// Each test drives a real view bound to the counter element of the fixture's layout: it raises
// FlyKeyCollect on the shared GameModel, steps engine frames by hand, then compares KeyCollectNum,
// the printed number and FlyingCount.
class KeyCollectViewTest : public gamepanelstest::GamePanelsFixture {
protected:
    void SetUp() override {
        GamePanelsFixture::SetUp();
        view = std::make_unique<KeyCollectView>();
        ASSERT_TRUE(view->SetDisplayObject(Child("SafeArea/top/KeyCollectView")));
    }
    // The view goes first, while the layout it is bound to still stands.
    void TearDown() override {
        view->Dispose();
        GamePanelsFixture::TearDown();
    }
    std::string Num() const { return driver.Text(PathIn(*view, "num")).value_or("?"); }
    // Adding 0.5 rounds to the nearest whole frame, so 0.06 s gives 6 frames even if the float
    // division lands just under 6.
    static void Run(float seconds) {
        const int frames = static_cast<int>(seconds / 0.01f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Application::RunFrame(0.01f);
    }
    // The key's icon copy: the newest child of the counter's element.
    engine::Transform* FlyingKey() const {
        // Meaningful only while a key is flying; otherwise the last child is one of the layout's
        // own, which is why the test asserts FlyingCount first.
        engine::Transform* self = view->DisplayObject()->transform();
        return self->GetChild(self->ChildCount() - 1);
    }

    std::unique_ptr<KeyCollectView> view;
};

TEST_F(KeyCollectViewTest, TheCounterShowsTheKeysOfTheBattle) {
    GameModel::Instance().KeyCollectNum = 3;
    view->Show({});
    EXPECT_EQ(Num(), "3");
}

TEST_F(KeyCollectViewTest, AKeyCountsOnlyWhenItsIconLandsAtMostOnePointTwoSecondsLater) {
    GameModel& run = GameModel::Instance();
    view->Show({});
    struct Case {
        engine::Vector3 world;
        bool capped;  // far enough for the 1.2 s cap
    };
    for (const Case& c : {Case{{-11, 0, -11}, true}, Case{{-3, 0, 5}, false}}) {
        const engine::Vector3 world = c.world;
        const int32_t before = run.KeyCollectNum;
        run.DispatchEvent(GameEvent::FlyKeyCollect, world);
        ASSERT_EQ(view->FlyingCount(), 1u);
        // Read before any frame runs, since the flight time is worked out from the icon's starting
        // point.
        const engine::Vector3 start = FlyingKey()->LocalPosition();
        const float d = std::hypot(-60 - start.x, 0 - start.y);
        const float time = std::min(d / KeyCollectView::kFlightSpeed, KeyCollectView::kMaxFlightTime);
        // Exact float equality works here because std::min returns the cap itself when the
        // distance is too long.
        EXPECT_EQ(time == KeyCollectView::kMaxFlightTime, c.capped) << d << " units";
        // The two runs bracket the landing by 0.03 s each side: a capped flight of 1.2 s is
        // checked at 1.17 s and again at 1.23 s.
        Run(time - 0.03f);
        EXPECT_EQ(run.KeyCollectNum, before) << "still in the air, " << d << " units";
        Run(0.06f);
        EXPECT_EQ(run.KeyCollectNum, before + 1) << d << " units";
        EXPECT_EQ(Num(), std::to_string(before + 1));
        EXPECT_EQ(view->FlyingCount(), 0u);
    }
}

TEST_F(KeyCollectViewTest, AKeyInTheAirWhenTheCounterHidesNeverCountsAndLeavesNothingBehind) {
    GameModel& run = GameModel::Instance();
    // Taken before Show, so whatever showing sets up must also be gone after the hide.
    const gamepanelstest::Balance before;
    view->Show({});
    run.DispatchEvent(GameEvent::FlyKeyCollect, engine::Vector3(-11, 0, -11));
    Run(0.3f);
    view->Hide(true);
    // Longer than the 1.2 s cap, so a flight that survived the hide would have landed and counted
    // by now.
    Run(1.5f);
    EXPECT_EQ(run.KeyCollectNum, 0);
    EXPECT_EQ(view->FlyingCount(), 0u);
    EXPECT_EQ(view->DisplayObject()->transform()->ChildCount(), 2) << "the icon copy went";
    EXPECT_EQ(gamepanelstest::Balance(), before);
    run.DispatchEvent(GameEvent::FlyKeyCollect, engine::Vector3(0, 0, 0));  // hidden: not observed
    EXPECT_EQ(view->FlyingCount(), 0u);
}

}  // namespace
