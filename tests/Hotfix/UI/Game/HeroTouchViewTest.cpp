// The hero touch layer over a real battle of the built content: a press on a hero holds it and
// pauses the battle, moves to the slots of the column swap it in (or change nothing), the release
// resumes; a hide drops the hold; the counter and the invincibility frame follow the column.
#include <gtest/gtest.h>

#include <string>

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "Hotfix/Data/Game/HeadlessDialogs.h"
#include "Hotfix/Data/Game/StageRoadFixture.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Game/HeroTouchView.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Rendering/Camera.h"

namespace {

using namespace runtest;
using Hotfix::GameModel;

class HeroTouchViewTest : public StageRoadFixture {
protected:
    void ProvideWindows() override {
        Hotfix::ScreensInstall::Install();
        // The fixture's home stand-in counts the returns home (and hands the first battle to its guide).
        Hotfix::UIWindowHelper::Provide(Hotfix::UIWindowHelper::kHomeWindow, nullptr);
        runtest::InstallHeadlessDialogs();  // the dialogs answer at once: the drag is what is tried
        confirmFirstGuide = true;           // the window waits for the guide's tap
    }
    static Hotfix::HeroTouchView* Touch() {
        auto* window = Hotfix::WindowManager::Instance().GetWindow<Hotfix::GameWindow>(Hotfix::GameWindow::kWindowId);
        if (!window) return nullptr;
        for (const auto& view : window->SubViewList())
            if (auto* touch = dynamic_cast<Hotfix::HeroTouchView*>(view.get())) return touch;
        return nullptr;
    }
    static engine::Vector3 Screen(engine::Vector3 world) {
        return Game::BattleManager::Instance().MainCamera()->WorldToScreenPoint(world);
    }
    static engine::Vector3 HeroScreen(int64_t uid) {
        return Screen(Game::BattleManager::Instance().GetHeroByUid(uid)->UnitTransform->Position());
    }
    // A battle with at least two heroes in the column, settled in their slots.
    GameModel* Fight() {
        LogIn();
        Hotfix::StageManager::Instance().EnterStage(Hotfix::StageType::HomeStage);
        EXPECT_TRUE(FramesUntil([] { return GameModel::Running() && GameModel::Running()->GetHeroNum() >= 2 && Touch() && Touch()->IsShow(); }, 60));
        // Held still: every hero stands in its slot.
        if (GameModel* run = GameModel::Running()) run->Pause();
        FramesUntil([] { return false; }, 0.3f);
        if (GameModel* run = GameModel::Running()) run->Resume();
        return GameModel::Running();
    }
};

TEST_F(HeroTouchViewTest, ADragSwapsTheHeldHeroIntoTheSlotUnderTheFingerWhileTheBattleIsHeld) {
    GameModel* run = Fight();
    ASSERT_NE(run, nullptr);
    const int32_t n = run->GetHeroNum();
    const float zero = Screen({-GameModel::Width, 0, 0}).y;
    const float grid = Screen({-GameModel::Width, 0, GameModel::GridGap}).y - zero;
    ASSERT_NE(grid, 0.0f);
    struct Case {
        const char* what;
        float rows;  // the finger's height above the bottom slot, in rows
        int target;  // the slot the held hero ends in; -1: it stays where it was
    };
    const Case cases[] = {
        {"the top slot", static_cast<float>(n) - 1.4f, 0},
        {"the bottom slot", 0.0f, n - 1},
        {"below the column", -0.6f, -1},
        {"its own slot", 0.0f, -1},  // held from the bottom slot, over the bottom slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int64_t> before = run->GetHeroUidList();
        const int from = c.target == n - 1 ? 0 : n - 1;  // the top hero for the bottom slot, else the bottom one
        const int64_t held = before[static_cast<size_t>(from)];
        Touch()->OnTouchBegin(HeroScreen(held));
        ASSERT_EQ(Touch()->DragUid(), held) << "the press picks the hero by its collider";
        EXPECT_TRUE(run->IsPause()) << "held: the battle stands still";
        engine::Vector3 finger = HeroScreen(held);
        finger.y = zero + c.rows * grid;
        Touch()->OnTouchMove(finger);
        const std::vector<int64_t>& after = run->GetHeroUidList();
        if (c.target < 0) {
            EXPECT_EQ(after, before) << "nobody moves";
        } else {
            EXPECT_EQ(after[static_cast<size_t>(c.target)], held);
            EXPECT_EQ(after[static_cast<size_t>(from)], before[static_cast<size_t>(c.target)]) << "swapped with its holder";
        }
        Touch()->OnTouchEnd(finger);
        EXPECT_EQ(Touch()->DragUid(), 0);
        EXPECT_FALSE(run->IsPause()) << "released: the battle goes on";
        FramesUntil([] { return false; }, 0.3f);
    }
    EXPECT_EQ(Touch()->DragUid(), 0);
}

TEST_F(HeroTouchViewTest, AHideDropsTheHoldAndTheCounterAndFrameFollowTheColumn) {
    GameModel* run = Fight();
    ASSERT_NE(run, nullptr);
    const int32_t n = run->GetHeroNum();
    engine::Transform* root = Touch()->DisplayObject()->transform();
    auto text = [&] { return root->Find("head/headNum")->gameObject()->GetComponent<engine::TextGraphic>()->GetText(); };
    EXPECT_EQ(text(), std::to_string(n) + "/" + std::to_string(run->GetChapterDef()->MaxTowerNum));
    auto* frame = static_cast<engine::RectTransform*>(root->Find("head/invincible"));
    EXPECT_FLOAT_EQ(frame->SizeDelta().y, static_cast<float>(n) * 123 + 277);
    EXPECT_FLOAT_EQ(frame->SizeDelta().x, 239);
    EXPECT_TRUE(Touch()->FollowTimerRunning());
    Touch()->OnTouchBegin(HeroScreen(run->GetHeroUidList().back()));
    ASSERT_NE(Touch()->DragUid(), 0);
    Touch()->Hide(true);
    EXPECT_EQ(Touch()->DragUid(), 0) << "the next showing starts idle";
    EXPECT_FALSE(Touch()->FollowTimerRunning());
    Touch()->Show({});
    EXPECT_EQ(Touch()->DragUid(), 0);
    EXPECT_TRUE(Touch()->FollowTimerRunning());
}

TEST(HeroTouchViewTail, TheWallFollowsTheChapterType) {
    EXPECT_EQ(Hotfix::HeroTouchView::TailSprite(2, 1), "wall_wheel");
    EXPECT_EQ(Hotfix::HeroTouchView::TailSprite(0, 3), "wall_grounds3");
}

}  // namespace
