// The damage panel over the panels' layout: the digit set and text of each kind of hit, the cut at
// the layout's digit count, digits that arrive after the atlas, the pool's reuse of finished
// numbers, the hand-back of reports, hits that cannot be drawn, and teardown balance.
#include "Hotfix/UI/Game/BattleDamagePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "Game/Manager/BattleManager.h"
#include "Hotfix/Data/Game/Event/DamageEvent.h"
#include "Hotfix/UI/Game/GamePanelsFixture.h"

namespace {

using namespace Hotfix;
using Type = Game::DamageReport::ReportType;

class BattleDamagePanelTest : public gamepanelstest::GamePanelsFixture {
protected:
    void SetUp() override {
        GamePanelsFixture::SetUp();
        panel = std::make_unique<BattleDamagePanel>();
        ASSERT_TRUE(panel->SetDisplayObject(Child("SafeArea/center/BattleDamagePanel")));
    }
    void TearDown() override {
        panel->Dispose();
        EXPECT_EQ(Game::DamageReport::PoolCount(), Game::DamageReport::TotalCount()) << "a report was not given back";
        GamePanelsFixture::TearDown();
    }
    void LoadAtlas() {
        engine::Fire(BaseLib::SpriteAtlasMgr::Instance().LoadSprite(DamageText::kAtlas, ""));
        Frames(2);
        ASSERT_NE(BaseLib::SpriteAtlasMgr::Instance().GetCachedAtlas(DamageText::kAtlas), nullptr);
    }
    // The battle reports a hit as the run dispatches it: one reused event object.
    void Hit(int32_t damage, Type type = Type::Normal, const std::string& skin = "", engine::Vector3 pos = {}) {
        Game::DamageReport* report = Game::DamageReport::GetDamageReport(damage, type, skin);
        report->Claim();
        event.SetData(report, pos);
        // As the run does: without a listener the report goes back at once.
        if (!GameModel::Instance().HasEventListener(DamageEvent::NotifyDamage)) {
            Game::DamageReport::CollectReport(report);
            return;
        }
        GameModel::Instance().DispatchEvent(event);
    }
    // The sprites of the shown digit images of a number, in order.
    // (Read from the number's own images: every copy carries the same name.)
    static std::string Digits(const DamageText& text) {
        std::string out;
        for (const auto& image : text.AttackList()) {
            if (!image->gameObject()->ActiveSelf()) continue;
            out += (image->ActiveSprite() ? image->ActiveSprite()->FullName() : std::string("-")) + " ";
        }
        return out;
    }
    static engine::Vector2 RowSize(const DamageText& text) { return text.AttackNum()->SizeDelta(); }
    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) engine::Application::RunFrame(0.02f);
    }

    std::unique_ptr<BattleDamagePanel> panel;
    DamageEvent event{DamageEvent::NotifyDamage, nullptr, {}};
};

TEST_F(BattleDamagePanelTest, EachKindOfHitDrawsItsTextInItsDigitSetAndALongTextIsCutAtTheDigits) {
    LoadAtlas();
    panel->Show({});
    struct Case {
        int32_t damage;
        Type type;
        const char* skin;
        const char* digits;
        float width;
    };
    const Case cases[] = {
        {1234, Type::Normal, "", "Number/white_1 Number/white_2 Number/white_3 Number/white_4 ", 160},
        {1234, Type::Normal, "skin_", "Number/skin_1 Number/skin_2 Number/skin_3 Number/skin_4 ", 176},
        {77, Type::Critical, "skin_", "Number/orange_7 Number/orange_7 ", 104},
        {-50, Type::RecoverHp, "", "Number/green_+ Number/green_5 Number/green_0 ", 123},
        {30, Type::RecoverShield, "", "Number/blue_3 Number/blue_0 ", 84},
        {12, Type::WallHit, "", "Number/red_1 Number/red_2 ", 86},
        {1234567, Type::Normal, "", "Number/white_1 Number/white_2 Number/white_3 Number/white_4 Number/white_5 ", 200},
    };
    for (const Case& c : cases) {
        Hit(c.damage, c.type, c.skin);
        const DamageText& text = *panel->LiveNumbers().back();
        EXPECT_EQ(Digits(text), c.digits) << c.damage;
        EXPECT_FLOAT_EQ(RowSize(text).x, c.width) << c.damage;
        EXPECT_FLOAT_EQ(RowSize(text).y, 80);
    }
}

TEST_F(BattleDamagePanelTest, DigitsOfANotYetLoadedSetArriveAfterThePopStarts) {
    panel->Show({});
    Hit(905);
    const DamageText& text = *panel->LiveNumbers().back();
    EXPECT_EQ(Digits(text), "");
    Frames(3);
    EXPECT_EQ(Digits(text), "Number/white_9 Number/white_0 Number/white_5 ");
}

TEST_F(BattleDamagePanelTest, ANumberStandsAboveItsHitAndTheBattleGetsTheDamageRootForItsBars) {
    LoadAtlas();
    panel->Show({});
    EXPECT_EQ(Game::BattleManager::Instance().HpRoot.Get(), panel->DamageRoot());
    Hit(5, Type::Normal, "", {0, 0, 0});  // the camera looks at the world origin: the screen's centre
    const engine::Vector3 pos = panel->LiveNumbers().back()->DisplayObject()->transform()->LocalPosition();
    EXPECT_NEAR(pos.x, 0, 0.5);
    EXPECT_NEAR(pos.y, DamageText::kLift, 0.5);
}

TEST_F(BattleDamagePanelTest, TwentyHitsMakeTwentyNumbersAndTheNextHitReusesTheFirstToEnd) {
    LoadAtlas();
    panel->Show({});
    const size_t reportsBefore = Game::DamageReport::TotalCount();
    for (int i = 0; i < 20; ++i) {
        Hit(10 + i);
        Run(0.02f);
    }
    ASSERT_EQ(panel->CreatedCount(), 20u);
    EXPECT_EQ(panel->LiveCount(), 20u);
    const DamageText* first = panel->LiveNumbers().front();
    Run(0.9f - 19 * 0.02f + 0.04f);  // the first has ended, the last not yet
    EXPECT_LT(panel->LiveCount(), 20u);
    EXPECT_GT(panel->LiveCount(), 0u);
    Hit(99);
    EXPECT_EQ(panel->CreatedCount(), 20u) << "a free number is reused, none made";
    EXPECT_EQ(panel->LiveNumbers().back(), first);
    Run(1.0f);
    EXPECT_EQ(panel->LiveCount(), 0u);
    EXPECT_EQ(panel->FreeCount(), 20u);
    // Every report went back to the battle's pool: none is held, none was lost.
    EXPECT_EQ(Game::DamageReport::PoolCount(), Game::DamageReport::TotalCount());
    EXPECT_LE(Game::DamageReport::TotalCount(), reportsBefore + 21);
}

TEST_F(BattleDamagePanelTest, HidingQueuesEveryLiveNumberOnceAndGivesItsReportBack) {
    LoadAtlas();
    panel->Show({});
    for (int i = 0; i < 3; ++i) Hit(7);
    Run(0.3f);
    panel->Hide(true);
    EXPECT_EQ(panel->LiveCount(), 0u);
    EXPECT_EQ(panel->FreeCount(), 3u);
    EXPECT_EQ(Game::DamageReport::PoolCount(), Game::DamageReport::TotalCount());
    Run(1.0f);  // the stopped animations never end into the queue a second time
    EXPECT_EQ(panel->FreeCount(), 3u);
    Hit(8);  // hidden: not observed
    EXPECT_EQ(panel->LiveCount(), 0u);
    panel->Show({});
    for (int i = 0; i < 4; ++i) Hit(9);
    EXPECT_EQ(panel->CreatedCount(), 4u);
    EXPECT_EQ(panel->FreeCount(), 0u);
}

TEST_F(BattleDamagePanelTest, AHitWithoutAUICameraIsDroppedAndItsReportGoesBack) {
    panel->Show({});
    WindowManager::ResetForTests();  // no UI camera until the window manager is set up again
    ASSERT_EQ(WindowManager::Instance().UICamera(), nullptr);
    Hit(3);
    EXPECT_EQ(panel->CreatedCount(), 0u);
    EXPECT_EQ(Game::DamageReport::PoolCount(), Game::DamageReport::TotalCount());
    event.SetData(nullptr, {});
    GameModel::Instance().DispatchEvent(event);  // no report at all: nothing
    EXPECT_EQ(panel->CreatedCount(), 0u);
}

TEST_F(BattleDamagePanelTest, ALayoutWithoutTheNumberTemplateIsLoggedAndItsHitsGoBack) {
    panel->Dispose();
    auto bare = engine::LayoutAsset::Parse(R"({"root": {"name": "BattleDamagePanel", "rect": "stretch"}})", "Bare");
    ASSERT_NE(bare, nullptr);
    panel = std::make_unique<BattleDamagePanel>();
    ASSERT_TRUE(panel->SetDisplayObject(engine::Layouts::Instantiate(*bare, TopRoot())));
    EXPECT_GE(log.CountErrors("DamageText"), 1);
    panel->Show({});
    Hit(12);
    EXPECT_EQ(panel->CreatedCount(), 0u);
    EXPECT_EQ(Game::DamageReport::PoolCount(), Game::DamageReport::TotalCount());
}

TEST_F(BattleDamagePanelTest, ShowHitsAndHideLeaveNoTimerListenerTweenOrWaitBehind) {
    LoadAtlas();
    GameModel::Instance();
    const gamepanelstest::Balance before;
    for (int round = 0; round < 2; ++round) {
        panel->Show({});
        for (int i = 0; i < 5; ++i) Hit(100 + i, i % 2 ? Type::Critical : Type::Normal);
        Run(0.4f);
        panel->Hide(true);
        Frames(1);
        EXPECT_EQ(gamepanelstest::Balance(), before) << "round " << round;
    }
}

}  // namespace
