// The hit-point bar on monsters of a scenario: layers, counter and sprites of hard and boss bars,
// the tips fill after a loss and a heal, no bar at full hit points, the cache and its limit.
#include <memory>

#include "Game/Unit/HpBar.h"
#include "Game/support/FightFixture.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace {

using battletest::FightFixture;
using Game::HpBar;

class HpBarTest : public FightFixture {
public:
    void SetUp() override {
        FightFixture::SetUp();
        HpBar::ResetForTests();
    }
    void TearDown() override {
        FightFixture::TearDown();
        HpBar::ResetForTests();
    }
    // A monster of `bossType` with 100 hit points and its bound bar.
    Game::Monster* WithBar(int32_t bossType) {
        const std::string kind = R"("1005": {"model": "monster_1001", "behaviour": "", "bossType": )" +
                                 std::to_string(bossType) + R"(, "attrs": {"Hp": 100, "Attack": 1, "MoveSpeed": 0}})";
        if (!Begin(Scene(Hero(1001), kind, Spawn(1005, 3, 0)))) return nullptr;
        StepUntil([] { return MonsterOf(1005) != nullptr; });
        Game::Monster* monster = MonsterOf(1005);
        if (!monster) return nullptr;
        HpBar::Create(monster, [monster](std::shared_ptr<HpBar> b) { monster->SetHpBar(std::move(b)); });
        StepUntil([&] { return monster->GetHpBar() != nullptr; });
        bar = monster->GetHpBar();
        return monster;
    }
    HpBar* bar = nullptr;
};

TEST_F(HpBarTest, LayeredBarsShowTheLayerCounterAndSprites) {
    struct Case {
        const char* name;
        int32_t bossType, hpLeft;
        const char* counter;
        const char* sprite;
        float fill;
        bool nextShown;
        const char* nextSprite;
    };
    const Case cases[] = {
        {"boss at 37 %", 2, 37, "x4", "battle_bosslife_progress", 0.7f, true, "battle_bosslife_progress_orange"},
        {"hard at 30 %", 1, 30, "x2", "battle_bosslife_progress_yellow", 0.5f, true, "battle_bosslife_progress"},
        {"boss below 10 %", 2, 5, "x1", "battle_bosslife_progress", 0.5f, false, "battle_bosslife_progress_orange"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Monster* monster = WithBar(c.bossType);
        ASSERT_TRUE(monster && bar);
        Steps(2);
        EXPECT_FALSE(bar->IsShown());  // full hit points: no bar
        monster->FighterData()->DecCurHp(100 - c.hpLeft);
        Steps(1);
        EXPECT_TRUE(bar->IsShown());
        ASSERT_TRUE(bar->HpNum() && bar->Bar() && bar->BarNext());
        EXPECT_EQ(bar->HpNum()->GetText(), c.counter);
        EXPECT_EQ(bar->BarSprite(), c.sprite);
        EXPECT_NEAR(bar->Bar()->FillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(bar->BarNext()->gameObject()->ActiveSelf(), c.nextShown);
        EXPECT_EQ(bar->BarNextSprite(), c.nextSprite);
        EndScenario();
    }
}

// A loss moves the tips fill down in ten steps of 0.05 s, a heal shows on both fills at once; a
// bar given back stops its tips sequence.
TEST_F(HpBarTest, TheTipsFillFollowsAndStopsWhenTheBarIsGivenBack) {
    Game::Monster* monster = WithBar(0);
    ASSERT_TRUE(monster && bar);
    Steps(1);
    monster->FighterData()->DecCurHp(50);
    Steps(1);
    EXPECT_NEAR(bar->Bar()->FillAmount(), 0.5f, 1e-4f);
    EXPECT_GT(bar->BarTips()->FillAmount(), 0.9f);
    Steps(30);
    EXPECT_NEAR(bar->LastTipsPercent(), 0.5f, 1e-4f);
    EXPECT_NEAR(bar->BarTips()->FillAmount(), 0.5f, 1e-4f);
    monster->FighterData()->AddCurHp(20);
    Steps(1);
    EXPECT_NEAR(bar->Bar()->FillAmount(), 0.7f, 1e-4f);
    EXPECT_NEAR(bar->BarTips()->FillAmount(), 0.7f, 1e-4f);

    monster->FighterData()->DecCurHp(60);
    Steps(1);
    engine::Image* tips = bar->BarTips();
    ASSERT_TRUE(engine::Tweens::IsTweening(tips));
    std::shared_ptr<HpBar> held = std::static_pointer_cast<HpBar>(bar->shared_from_this());
    const float tipsNow = held->LastTipsPercent();
    monster->SetHpBar(nullptr);
    HpBar::Collect(held);
    EXPECT_FALSE(engine::Tweens::IsTweening(tips));
    Steps(30);
    EXPECT_EQ(held->LastTipsPercent(), tipsNow);
    EXPECT_EQ(HpBar::CacheCount(), 1u);
}

TEST_F(HpBarTest, TheCacheKeepsTenBars) {
    for (int i = 0; i < 11; ++i) HpBar::Collect(std::make_shared<HpBar>());
    EXPECT_EQ(HpBar::CacheCount(), HpBar::kMaxCaches);
    HpBar::Collect(nullptr);
    EXPECT_EQ(HpBar::CacheCount(), HpBar::kMaxCaches);
}

}  // namespace
