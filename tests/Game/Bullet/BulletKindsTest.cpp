// The bullet kinds beyond the straight and sky bullets, through the harness: the ping-pong bullet's
// rebounds, split and damage decay; the rolling ball's damage count and its delayed second hits; the
// lava patch's ticks and forced critical; the mine's time-out; the big naval mines; the airship's
// bombs; the gear bound to its attacker; and the faults they must not have (a rebound without a
// direction, a patch that does not come, a naval mine of a monster, effects nobody disposes).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/Bullet/BulletAirship.h"
#include "Game/Bullet/BulletGear.h"
#include "Game/Bullet/BulletKinds.h"
#include "Game/Bullet/BulletLava.h"
#include "Game/Bullet/BulletMine.h"
#include "Game/Bullet/BulletNavalMine.h"
#include "Game/Bullet/BulletPingPong.h"
#include "Game/Bullet/BulletRollBall.h"
#include "Game/Bullet/BulletType.h"
#include "Game/Config/AttrListClass.h"
#include "Game/Skill/SkillData.h"
#include "Game/support/FightFixture.h"

namespace {

using battletest::FightFixture;
using engine::Vector3;

struct LoggedDamage {
    float at;
    int amount;
    bool critical;
};

class BulletKindsTest : public FightFixture {
public:
    void TearDown() override {
        Game::BulletKinds::SetSkillKinds({});
        FightFixture::TearDown();
    }
    // A hero without behaviour casting `row` (added first) against standing monsters of kind 1001
    // (1002: shielded) at `spawns`; `kind` names the bullet class for the row when not empty.
    Game::Hero* Fight(const Game::SkillDef& row, const std::string& heroAttrs, const std::vector<Vector3>& spawns,
                      const std::string& kind = "", int shielded = -1) {
        AddSkill(row);
        std::string actions;
        for (size_t i = 0; i < spawns.size(); ++i)
            actions += (i ? ", " : "") + Spawn(static_cast<int>(i) == shielded ? 1002 : 1001, spawns[i].x, spawns[i].z);
        const std::string kinds = kind.empty() ? "" : ", \"bulletKinds\": {\"" + std::to_string(row.ID) + "\": \"" + kind + "\"}";
        const bool begun = Begin(Scene(Hero(row.ID, heroAttrs),
                                       Standing(1001, 100000, "monster_1001", false) + ", " +
                                           Standing(1002, 100000, "monster_shield", false),
                                       actions, kinds));
        if (!begun) return nullptr;
        StepUntil([&] { return Battle().GetMonsterNum() == static_cast<int>(spawns.size()); }, 20);
        Steps(2);
        return HeroAt(0);
    }
    static Game::SkillDef Row(int32_t id, int32_t bulletType, int32_t damageType, std::vector<Game::AttrListClass> attrs,
                              const char* record = "Skill_1001") {
        Game::SkillDef row = BulletRow(id, bulletType, damageType);
        row.SkillConfigRes = std::vector<std::string>{record};
        if (!attrs.empty()) row.AttrList = std::move(attrs);
        return row;
    }
    // The damage lines of the event log with their battle times.
    std::vector<LoggedDamage> Logged() const {
        std::vector<LoggedDamage> out;
        for (const auto& line : harness->Log().Lines()) {
            const size_t at = line.find(" damage ");
            if (at == std::string::npos) continue;
            out.push_back({std::stof(line.substr(0, at)), std::stoi(line.substr(at + 8)),
                           line.find(" Critical ") != std::string::npos});
        }
        return out;
    }
    template <class T>
    static T* First() {
        for (const auto& b : Battle().AllBullets())
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
};

// A ping-pong bullet between a monster and its own hero rebounds off each in turn and goes at the
// 6th rebound: three hits on the monster, each rebound off a monster costing 40 % of the damage
// unless the attacker keeps it.
TEST_F(BulletKindsTest, PingPongReboundsDecayAndEndAtTheSixth) {
    struct Case {
        const char* name;
        std::string attrs;
        std::vector<int> damages;
    };
    const Case cases[] = {{"decay", "", {10, 6, 4}}, {"kept", ", \"DamageKeep\": 1", {10, 10, 10}}};
    int32_t id = 9700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Hero* hero = Fight(Row(++id, Game::BulletType::PingPong, 1, {{"BulletTime", 20}}), c.attrs, {{-2, 0, 0}});
        ASSERT_TRUE(hero);
        Cast(hero);
        ASSERT_TRUE(StepUntil([&] { return First<Game::BulletPingPong>() != nullptr; }, 20));
        std::weak_ptr<Game::UnitBase> weak = First<Game::BulletPingPong>()->weak_from_this();
        int rebounds = 0;
        ASSERT_TRUE(StepUntil([&] {
            auto b = std::dynamic_pointer_cast<Game::BulletPingPong>(weak.lock());
            if (b && b->GetBulletData()) rebounds = std::max(rebounds, b->ReboundTimes());
            return Battle().AllBullets().empty();
        }, 600));
        EXPECT_EQ(rebounds, 5);
        EXPECT_EQ(Damages(), c.damages);
        EndScenario();
    }
}

// With SplitBullet the first rebound off a monster fires two bullets of the same skill, marked
// split, with the rebound count so far; they never split again.
TEST_F(BulletKindsTest, APingPongSplitsOnce) {
    Game::Hero* hero = Fight(Row(9710, Game::BulletType::PingPong, 1, {{"BulletTime", 3}, {"SplitBullet", 1}}), "", {{-2, 0, 0}});
    ASSERT_TRUE(hero);
    const int64_t before = Battle().LastUid();
    Cast(hero);
    size_t most = 0;
    int splits = 0;
    std::vector<int64_t> seen;
    for (int i = 0; i < 250 && (i < 5 || !Battle().AllBullets().empty()); ++i) {
        Steps(1);
        const auto live = BulletsAfter(before);
        most = std::max(most, live.size());
        for (Game::BulletBase* b : live) {
            const Game::BulletData* d = b->GetBulletData();
            if (!d || std::find(seen.begin(), seen.end(), d->UnitUid) != seen.end()) continue;
            seen.push_back(d->UnitUid);
            if (d->IsSplit) {
                ++splits;
                EXPECT_EQ(d->ReboundTimes, 1);
            }
        }
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(splits, 2);
    EXPECT_EQ(most, 3u);
}

// A ping-pong bullet without a direction of flight that meets a monster ends there rather than
// search forever for a point clear of it.
TEST_F(BulletKindsTest, APingPongReboundWithoutDirectionEnds) {
    class Directionless : public Game::BulletPingPong {
    public:
        void OnAddToStage() override {
            BulletPingPong::OnAddToStage();
            _forward = Vector3::Zero();
        }
    };
    Game::BulletBase::SetFactory([](const std::shared_ptr<Game::BulletData>&) { return std::make_shared<Directionless>(); });
    Game::Hero* hero = Fight(Row(9711, Game::BulletType::PingPong, 1, {{"BulletTime", 5}}), "", {{-3, 0, 0}});
    ASSERT_TRUE(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([] { return !Battle().AllBullets().empty(); }, 20));
    EXPECT_TRUE(StepUntil([] { return Battle().AllBullets().empty(); }, 100));
    EXPECT_EQ(Damages().size(), 1u);
}

// The two balls of the game by skill id; a ball hits each monster once and at most its damage count
// (BulletThroughCount added), then is removed.
TEST_F(BulletKindsTest, ARollingBallHitsAtMostItsCount) {
    const auto big = Game::BulletRollBall::ProfileOf(1003);
    EXPECT_EQ(big.maxDamageCount, 5);
    EXPECT_FLOAT_EQ(big.hitRange, 1.2f);
    EXPECT_FLOAT_EQ(big.minHeight, 1);
    const auto bounce = Game::BulletRollBall::ProfileOf(1005);
    EXPECT_EQ(bounce.maxDamageCount, 1);
    EXPECT_TRUE(bounce.removedAtLanding);
    EXPECT_EQ(Game::BulletRollBall::ProfileOf(9720).maxDamageCount, 0);

    std::vector<Vector3> row;
    for (int i = 0; i < 7; ++i) row.push_back({-3.0f + 1.2f * static_cast<float>(i), 0, 0});
    Game::SkillDef ball = Row(9720, Game::BulletType::RollBall, 1, {{"BulletTime", 10}});
    ball.BulletSpeed = 4;
    Game::Hero* hero = Fight(ball, ", \"BulletThroughCount\": 5", row);
    ASSERT_TRUE(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([] { return !Battle().AllBullets().empty(); }, 20));
    ASSERT_TRUE(StepUntil([] { return Battle().AllBullets().empty(); }, 400));
    EXPECT_EQ(Damages().size(), 5u);
    int hitOnce = 0;
    for (const auto& m : Battle().AllMonsters()) hitOnce += LostHp(m.get()) == 10 ? 1 : 0;
    EXPECT_EQ(hitOnce, 5);
}

// DoubleDamage deals every hit once more 0.1 s later - not while the run is paused (it comes once
// the run goes on), and not at all once the attacker is gone.
TEST_F(BulletKindsTest, TheSecondHitWaitsForThePauseAndNeedsItsAttacker) {
    Game::SkillDef ball = Row(9721, Game::BulletType::RollBall, 1, {{"BulletTime", 10}});
    ball.BulletSpeed = 4;
    AddSkill(ball);
    for (const char* how : {"paused", "attacker gone"}) {
        SCOPED_TRACE(how);
        const bool pause = std::string(how) == "paused";
        // A second hero keeps the run going when the first is removed.
        ASSERT_TRUE(Begin(Scene(Hero(9721, ", \"BulletThroughCount\": 3, \"DoubleDamage\": 1") + ", " + Hero(9721, "", 0, 102),
                                Standing(1001, 100000, "monster_1001", false), Spawn(1001, -3, 0))));
        Game::Hero* hero = HeroAt(0);
        ASSERT_TRUE(hero);
        Steps(3);
        Cast(hero);
        ASSERT_TRUE(StepUntil([&] { return Damages().size() == 1; }, 200));
        if (pause)
            harness->Pause();
        else
            Battle().RemoveHero(hero->FighterData()->UnitUid);
        Steps(25);  // half a second
        EXPECT_EQ(Damages().size(), 1u);
        if (pause) {
            harness->ResumeRun();
            Steps(2);
            EXPECT_EQ(Damages().size(), 2u);
        }
        EndScenario();
    }
}

// A lava patch damages what stands in it every 0.2 s of battle time; with LavaCritical the hits of a
// tick are critical for sure when two or more monsters are inside, never with one.
TEST_F(BulletKindsTest, LavaTicksEveryFifthOfASecondCriticalOnlyOnTwoOrMore) {
    struct Case {
        const char* name;
        std::vector<Vector3> monsters;
    };
    // Near the hero, where the ball is still low enough to touch the first monster.
    const Case cases[] = {{"one inside", {{-4.5f, 0, 0}}}, {"two inside", {{-4.5f, 0, 0}, {-4, 0, 0}}}};
    int32_t id = 9730;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Hero* hero = Fight(Row(++id, Game::BulletType::Lava, 2, {{"BulletTime", 1}}, "Skill_1104"),
                                 ", \"LavaCritical\": 1", c.monsters);
        ASSERT_TRUE(hero);
        Cast(hero);
        ASSERT_TRUE(StepUntil([] { return First<Game::BulletLava>() && First<Game::BulletLava>()->FireEffect(); }, 100));
        ASSERT_TRUE(StepUntil([] { return Battle().AllBullets().empty(); }, 200));
        std::vector<LoggedDamage> logged = Logged();
        ASSERT_FALSE(logged.empty());
        logged.erase(logged.begin());  // the ball's own hit on the first monster
        const size_t n = c.monsters.size();
        ASSERT_GE(logged.size(), 4 * n);
        for (size_t i = 0; i < logged.size(); ++i) {
            EXPECT_EQ(logged[i].critical, n > 1) << "hit " << i;
            if (i >= n) {
                EXPECT_NEAR(logged[i].at - logged[i - n].at, 0.2f, 0.001f) << "hit " << i;
            }
        }
        // One second of burning from the patch's arrival: five ticks.
        EXPECT_EQ(logged.size(), 5 * n);
        EndScenario();
    }
}

// A lava ball whose patch has no resource is removed when it lands (not left hidden for the rest of
// the battle); one whose first monster has a shield is removed without a patch.
TEST_F(BulletKindsTest, LavaWithoutPatchOrOnAShieldIsRemoved) {
    struct Case {
        const char* name;
        const char* record;
        int shielded;
    };
    int32_t id = 9740;
    for (const Case& c : {Case{"no patch resource", "Skill_1001", -1}, Case{"a shield", "Skill_1104", 0}}) {
        SCOPED_TRACE(c.name);
        Game::Hero* hero = Fight(Row(++id, Game::BulletType::Lava, 2, {{"BulletTime", 5}}, c.record), "", {{-4.5f, 0, 0}}, "",
                                 c.shielded);
        ASSERT_TRUE(hero);
        const size_t effects = Battle().EffectCount();
        const int64_t before = Battle().LastUid();
        Cast(hero);
        // It may come and go within one step (it touches the monster at once).
        ASSERT_TRUE(StepUntil([&] { return Battle().LastUid() > before; }, 20));
        EXPECT_TRUE(StepUntil([] { return Battle().AllBullets().empty(); }, 100));
        Steps(30);
        EXPECT_EQ(Damages().size(), 1u);  // the ball's own hit; no patch burns
        if (c.shielded < 0) {
            EXPECT_LE(Battle().EffectCount(), effects);
        }
        EndScenario();
    }
}

// A boomerang hits each monster once a flight; with HasCriticalEffect a critical hit grants one second
// flight with a fresh hit list, back out to the same point.
TEST_F(BulletKindsTest, ABoomerangFliesTwiceAfterACriticalHit) {
    struct Case {
        const char* name;
        std::string attrs;
        int hits;
    };
    const Case cases[] = {{"no critical", "", 1}, {"critical", ", \"CriticalRate\": 1, \"CriticalDamage\": 0", 2}};
    int32_t id = 9790;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::SkillDef row = Row(++id, Game::BulletType::Normal, 1, {{"HasCriticalEffect", 1}});
        row.BulletSpeed = 24;  // a flight of 1 s
        Game::Hero* hero = Fight(row, c.attrs, {{6.8f, 0, 0}}, "boomerang");  // where it turns
        ASSERT_TRUE(hero);
        Cast(hero);
        ASSERT_TRUE(StepUntil([] { return !Battle().AllBullets().empty(); }, 20));
        const float launched = Now();
        ASSERT_TRUE(StepUntil([] { return Battle().AllBullets().empty(); }, 200));
        EXPECT_NEAR(Now() - launched, static_cast<float>(c.hits), 0.05f);
        EXPECT_EQ(Damages().size(), static_cast<size_t>(c.hits));
        EndScenario();
    }
}

// A mine nobody touches explodes 30 s plus MineExtraTime after it has landed.
TEST_F(BulletKindsTest, AMineTimesOutAfterThirtySecondsAndItsExtra) {
    Game::Hero* hero = Fight(Row(9750, Game::BulletType::Normal, 2, {{"MineExtraTime", 2}}), "", {}, "mine");
    ASSERT_TRUE(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([] { return First<Game::BulletMine>() != nullptr; }, 20));
    ASSERT_TRUE(StepUntil([] { return First<Game::BulletMine>()->Landed(); }, 40));
    const float landed = Now();
    EXPECT_NEAR(First<Game::BulletMine>()->MineTime(), 32 - kStep, 1e-4f);  // the landing step counts
    ASSERT_TRUE(StepUntil([] { return First<Game::BulletMine>()->Exploding(); }, 2000));
    EXPECT_NEAR(Now() - landed, 32, 0.03f);
    EXPECT_TRUE(StepUntil([] { return Battle().AllBullets().empty(); }, 10));
}

// Every k-th naval mine of a hero (k = BigMineNum) is big; a naval mine fired by a monster (outside
// its contract: the count lives in hero records) is never big and leaves the heroes' counts alone.
TEST_F(BulletKindsTest, EveryKthNavalMineIsBig) {
    Game::Hero* hero =
        Fight(Row(9760, Game::BulletType::NavalMine, 2, {{"BulletTime", 20}}), ", \"BigMineNum\": 3", {{4, 0, 2}});
    ASSERT_TRUE(hero);
    std::vector<bool> big;
    for (int i = 0; i < 6; ++i) {
        const int64_t before = Battle().LastUid();
        Cast(hero);
        ASSERT_TRUE(StepUntil([&] { return !BulletsAfter(before).empty(); }, 20));
        auto* mine = dynamic_cast<Game::BulletNavalMine*>(BulletsAfter(before).front());
        ASSERT_TRUE(mine);
        big.push_back(mine->IsBigMine());
    }
    EXPECT_EQ(big, (std::vector<bool>{false, false, true, false, false, true}));
    Steps(2);
    for (const auto& b : Battle().AllBullets()) {
        auto* mine = dynamic_cast<Game::BulletNavalMine*>(b.get());
        if (mine && mine->IsBigMine()) {
            EXPECT_FLOAT_EQ(mine->UnitTransform->LocalScale().x, 1.5f);
        }
    }

    auto* hd = dynamic_cast<Game::HeroData*>(hero->FighterData());
    ASSERT_TRUE(hd);
    const int32_t attacks = hd->AttackNum;
    Game::Monster* monster = MonsterOf(1001);
    ASSERT_TRUE(monster);
    const int64_t before = Battle().LastUid();
    Battle().AddBullet(hero->FighterData()->SkillDataList.at(0), Shared(monster), monster->Pos(), nullptr,
                       monster->Pos() + Vector3(-5, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return !BulletsAfter(before).empty(); }, 20));
    auto* stray = dynamic_cast<Game::BulletNavalMine*>(BulletsAfter(before).front());
    ASSERT_TRUE(stray);
    EXPECT_FALSE(stray->IsBigMine());
    EXPECT_EQ(hd->AttackNum, attacks);
}

// The airship drops a bomb on the first step after more than its interval + 1 s; the bombs land
// where they fall and their impacts, which nobody disposes, end with their own lifetime.
TEST_F(BulletKindsTest, TheAirshipBombsEveryIntervalPlusOneSecond) {
    Game::SkillDef row = Row(9770, Game::BulletType::Normal, 2, {{"AirShipBulletInterval", 0.5f}}, "Skill_1111");
    row.BulletSpeed = 2;  // 7.5 s for its 15 units
    Game::Hero* hero = Fight(row, "", {}, "airship");
    ASSERT_TRUE(hero);
    const size_t effects = Battle().EffectCount();
    Cast(hero);
    ASSERT_TRUE(StepUntil([] { return First<Game::BulletAirship>() != nullptr; }, 20));
    const float launched = Now();
    EXPECT_FLOAT_EQ(First<Game::BulletAirship>()->BulletInterval(), 1.5f);
    ASSERT_TRUE(StepUntil([] { return Battle().AllBullets().empty(); }, 500));
    const float flown = Now() - launched;
    EXPECT_NEAR(flown, 7.5f, 0.05f);
    std::vector<float> impacts;
    for (const auto& line : harness->Log().Lines())
        if (line.find("sound-slot battle/boom") != std::string::npos) impacts.push_back(std::stof(line));
    ASSERT_EQ(impacts.size(), 4u);  // at 1.52, 3.04, 4.56 and 6.08 s
    for (size_t i = 1; i < impacts.size(); ++i) EXPECT_NEAR(impacts[i] - impacts[i - 1], 1.52f, 0.021f);
    EXPECT_GT(Battle().EffectCount(), effects);
    Steps(550);  // the impacts' 10 s of life
    EXPECT_LE(Battle().EffectCount(), effects);
}

// A gear circles for its skill time and is removed; disposed with its attacker, it also leaves the
// battle's bullet lists and its record goes back.
TEST_F(BulletKindsTest, AGearGoesWithItsAttacker) {
    Game::SkillDef row = Row(9780, Game::BulletType::Normal, 1, {});
    row.SkillTime = 1;
    Game::Hero* hero = Fight(row, "", {}, "gear");
    ASSERT_TRUE(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([] { return First<Game::BulletGear>() != nullptr; }, 20));
    EXPECT_EQ(hero->BoundUnitCount(), 1u);
    EXPECT_TRUE(StepUntil([] { return Battle().AllBullets().empty(); }, 60));
    EXPECT_EQ(hero->BoundUnitCount(), 0u);

    Cast(hero);
    ASSERT_TRUE(StepUntil([] { return First<Game::BulletGear>() != nullptr; }, 20));
    Battle().RemoveHero(hero->FighterData()->UnitUid);
    EXPECT_TRUE(Battle().AllBullets().empty());
    EXPECT_EQ(Battle().BulletDataCount(), 0u);
    Steps(5);
}

// The content's line-up of every kind (tools/battlesim/scenarios/bullets.json): each hero's skill
// deals damage with its own kind of bullet, and the battle is won.
TEST_F(BulletKindsTest, EveryKindPlaysInTheHarness) {
    std::string error;
    auto scenario = battlesim::Scenario::Load(
        (std::filesystem::path(LB_SOURCE_DIR) / "tools" / "battlesim" / "scenarios" / "bullets.json").string(), error);
    ASSERT_TRUE(scenario) << error;
    harness = std::make_unique<battlesim::BattleHarness>(std::move(*scenario));
    ASSERT_TRUE(harness->Begin());
    std::vector<std::shared_ptr<Game::SkillData>> skills;
    for (const auto& h : Battle().AllHeroes()) skills.push_back(h->FighterData()->SkillDataList.at(0));
    ASSERT_EQ(skills.size(), 11u);
    std::vector<int32_t> kinds;
    while (!harness->Finished()) {
        harness->Step();
        for (const auto& b : Battle().AllBullets())
            if (std::find(kinds.begin(), kinds.end(), b->Kind()) == kinds.end()) kinds.push_back(b->Kind());
    }
    EXPECT_EQ(harness->GetOutcome(), battlesim::BattleHarness::Outcome::Victory);
    EXPECT_EQ(kinds.size(), 11u);
    for (const auto& skill : skills) EXPECT_GT(skill->Data.CastDamage, 0) << "skill " << skill->Id();
}

}  // namespace
