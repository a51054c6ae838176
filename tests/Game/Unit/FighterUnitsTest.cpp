// The fighter units' own rules: animations with the hero's skin, the hit-point text, the hero's
// weapon turn and column moves, the hit flashes, and the wall's hits, heals and guide floor.
#include "Game/Unit/FighterUnit.h"

#include <algorithm>

#include "Game/Data/DamageReport.h"
#include "Game/Data/WallData.h"
#include "Game/Unit/Wall.h"
#include "Game/Unit/WorldText.h"
#include "Game/support/BattleFixture.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Rendering/SpriteRenderer.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Game::DamageReport;

// Numbers shown the way the host writes them.
class ShortNumbers final : public Game::IBattleHost {
public:
    // Whole thousands are kept and the rest is dropped, so 2500 gives "2K" while 900 stays "900".
    std::string NormalizeInteger(int64_t number) const override {
        ++calls;
        return number >= 1000 ? std::to_string(number / 1000) + "K" : std::to_string(number);
    }
    // Mutable because the host's method is const; lets a test see whether a text was formatted
    // again.
    mutable int calls = 0;
};

class FighterUnitsTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The battle gets a plain pointer to this member, which outlives TearDown, where the
        // battle is shut down.
        InitBattle(&host);
    }
    static DamageReport* Hit(int32_t damage) { return DamageReport::GetDamageReport(damage, DamageReport::ReportType::Normal, ""); }
    static const engine::AnimationState* State(Game::FighterUnit* f) {
        return f->ModelObject->GetComponentInChildren<engine::SkeletonAnimation>(true)->State();
    }
    ShortNumbers host;
};

TEST_F(FighterUnitsTest, HeroesPlayTheirSkinsIdleAndAttackOthersThePlainName) {
    auto data = MakeHero(101, Vector3(-5.5f, 0, 0));
    // Set before the hero is added, so the AddHero helper cannot be used here: it makes its own
    // record.
    data->HeroSkin = 3;
    engine::Task<bool> add = Battle().AddHero(data);
    RunUntil([&] { return add.IsDone(); });
    Game::Hero* hero = Battle().GetHeroByUid(data->UnitUid);
    ASSERT_NE(hero, nullptr);
    // The result is the playing time at the given speed, and the skin number is appended to the
    // name: "idle" with skin 3 plays "idle_3".
    EXPECT_FLOAT_EQ(hero->PlayAction("idle", 1), 1.0f);
    EXPECT_EQ(State(hero)->GetCurrent(0)->AnimationName(), "idle_3");
    EXPECT_TRUE(State(hero)->GetCurrent(0)->Loop());
    EXPECT_FLOAT_EQ(hero->PlayAction("attack", 2), 0.25f);  // attack_3 lasts 0.5 s
    EXPECT_EQ(State(hero)->GetCurrent(0)->AnimationName(), "attack_3");
    EXPECT_FALSE(State(hero)->GetCurrent(0)->Loop());
    EXPECT_FLOAT_EQ(hero->PlayAction("", 0.5f), 0);  // the speed is set all the same
    EXPECT_FLOAT_EQ(hero->ModelObject->GetComponentInChildren<engine::SkeletonAnimation>(true)->TimeScale(), 0.5f);
}

TEST_F(FighterUnitsTest, TheHitPointTextIsRebuiltOnlyWhenTheValueChanges) {
    Game::Hero* hero = AddHero(101, Vector3(-5.5f, 0, 0), 2500);
    ASSERT_NE(hero->HpText(), nullptr);
    EXPECT_EQ(hero->HpText()->Text(), "2K");
    // Taken once the text is built, so five steps with unchanged hit points must add no formatting
    // call.
    const int calls = host.calls;
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(host.calls, calls);
    hero->DoDamage(Hit(1600), nullptr);
    Step();
    EXPECT_EQ(hero->HpText()->Text(), "900");
    // 5000 against the 900 left must stop at 0, not go negative.
    hero->DoDamage(Hit(5000), nullptr);
    Step();
    EXPECT_EQ(hero->HpText()->Text(), "0");
}

// The weapon turns only for a record that asks for it, snapped by the range type; the column
// move sets the body's draw order from z, to the nearest integer with ties to even.
TEST_F(FighterUnitsTest, TheWeaponTurnsByTheRangeTypeAndTheColumnOrderFollowsZ) {
    Game::Hero* hero = AddHero(101, Vector3(-5.5f, 0, 0));
    Game::HeroData* data = hero->GetHeroData();
    auto yaw = [](float degrees) { return Quaternion::AngleAxis(degrees, Vector3::Up()); };
    hero->SetRotation(yaw(100));
    EXPECT_EQ(hero->Rotation(), Quaternion::Identity());  // NeedRot is off
    data->NeedRot = true;
    struct Case {
        Game::RangeType type;
        float in, out;
    };
    // Height gives 0 or 180 and Width 90 or -90, the nearer one in these cases: 100 is 80 from 180
    // but 100 from 0, and 200 is 70 from -90 (270). Circle keeps the angle.
    for (const Case& c : {Case{Game::RangeType::Height, 100, 180}, Case{Game::RangeType::Height, 300, 0},
                          Case{Game::RangeType::Width, 45, 90}, Case{Game::RangeType::Width, 200, -90},
                          Case{Game::RangeType::Circle, 135, 135}}) {
        data->RangeType = c.type;
        hero->SetRotation(yaw(c.in));
        EXPECT_LT(Quaternion::Angle(hero->Rotation(), yaw(c.out)), 0.01f) << c.in;
    }
    hero->SetRotation(Quaternion::Identity());
    EXPECT_EQ(hero->Rotation(), Quaternion::Identity());
    // Both values are ties: 0.5 goes down and 1.5 up to the even side, so the order rises by 2 for
    // 1 of z. It is read before a frame runs, so DoMove itself must set it.
    for (auto [z, order] : {std::pair{0.5f, 2}, std::pair{1.5f, 4}}) {
        hero->DoMove(Vector3(-5.5f, 0, z), 0.2f);
        EXPECT_EQ(hero->BodySprite()->SortingOrder(), order) << z;
    }
    // The second move began before the first had run a frame; its target is the one that must
    // hold.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(hero->Pos(), Vector3(-5.5f, 0, 1.5f));
}

// One flash at a time; a boss swells less; hits on a dead monster and heals start none.
TEST_F(FighterUnitsTest, HitFlashes) {
    Game::Hero* hero = AddHero(101, Vector3(-5.5f, 0, 0), 1000);
    hero->DoDamage(Hit(10), nullptr);
    EXPECT_TRUE(hero->IsPlayingHitEffect());
    // A hit during a flash must not start a second one, so the scope still holds a single entry.
    hero->DoDamage(Hit(10), nullptr);
    EXPECT_EQ(hero->Scope().Count(), 1u);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(hero->IsPlayingHitEffect());

    // Both monsters use the same model, so the boss type, 0 against 2, decides how far each
    // swells.
    Battle().AddMonster(MakeMonster(Vector3(3, 0, 0), 100, 0, "monster_boss"));
    Battle().AddMonster(MakeMonster(Vector3(3, 0, 3), 100, 2, "monster_boss"));
    // Monsters are queued and listed during later steps; the indexes below rely on the list
    // keeping the queue's order.
    for (int i = 0; i < 4; ++i) Step();
    ASSERT_EQ(Battle().AllMonsters().size(), 2u);
    Game::Monster* plain = Battle().AllMonsters()[0].get();
    Game::Monster* boss = Battle().AllMonsters()[1].get();
    plain->DoDamage(Hit(-20), nullptr);
    EXPECT_FALSE(plain->IsPlayingHitEffect());
    plain->DoDamage(Hit(10), nullptr);
    boss->DoDamage(Hit(10), nullptr);
    float plainPeak = 0, bossPeak = 0;
    // The plain monster's scale rises and is back at 1 within these frames, so the largest value
    // seen is kept as the peak.
    for (int i = 0; i < 26; ++i) {
        Frame();
        plainPeak = std::max(plainPeak, plain->Body()->LocalScale().x);
        bossPeak = std::max(bossPeak, boss->Body()->LocalScale().x);
    }
    EXPECT_NEAR(plainPeak, 1.2f, 1e-4f);
    EXPECT_NEAR(bossPeak, 1.05f, 1e-4f);
    EXPECT_EQ(plain->Body()->LocalScale(), Vector3::One());
    plain->DoDamage(Hit(500), nullptr);  // the killing hit flashes
    EXPECT_TRUE(plain->IsPlayingHitEffect());
    // Read after the killing hit, so the heal of 50 that follows has to leave it unchanged.
    const int32_t hp = plain->FighterData()->CurHp;
    plain->DoDamage(Hit(-50), nullptr);  // a dead monster takes nothing more
    EXPECT_EQ(plain->FighterData()->CurHp, hp);
}

TEST_F(FighterUnitsTest, TheWallKeepsAFifthInAGuideLevelAndGrowsWithItsMaximum) {
    auto record = Game::WallData::Create(Battle().GenUid(), 1, Vector3());
    Game::AttributeMap attrs;
    attrs.Set(Game::AttributeType::Hp, 500);
    record->InitConfig("wall", "", 1, attrs, nullptr);
    Game::Wall* wall = Battle().AddWall(record);
    ASSERT_TRUE(RunUntil([&] { return wall->Enabled(); }));
    // Leaves 100 of 500, exactly the fifth that a guide level protects, so the hit of 80 takes
    // nothing until the flag is off; then 100 - 80 = 20.
    record->DecCurHp(400);
    Battle().SetGuideLevel(true);
    DamageReport* hit = Hit(80);
    wall->DoDamage(hit, nullptr);
    EXPECT_EQ(record->CurHp, 100);
    // The report was made as Normal; the wall changes its type while taking the hit.
    EXPECT_EQ(hit->Type, DamageReport::ReportType::WallHit);
    Battle().SetGuideLevel(false);
    wall->DoDamage(Hit(80), nullptr);
    EXPECT_EQ(record->CurHp, 20);

    auto small = Game::WallData::Create(Battle().GenUid(), 1, Vector3());
    attrs.Set(Game::AttributeType::Hp, 200);
    small->InitConfig("wall", "", 1, attrs, nullptr);
    small->DecCurHp(100);
    Battle().ClearWall();
    Game::Wall* second = Battle().AddWall(small);
    ASSERT_TRUE(RunUntil([&] { return second->Enabled(); }));
    // From 100 of 200 the record must come to 200 of 250: the current points gain 100 although the
    // maximum gains 50.
    second->AddMaxHp(50);
    EXPECT_EQ(small->MaxHp, 250);
    EXPECT_EQ(small->CurHp, 200);
}

}  // namespace
