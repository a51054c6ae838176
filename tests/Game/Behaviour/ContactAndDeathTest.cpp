// Contact hits and deaths through the harness: the hit rules (once per battle second, the role
// hero, invincibility, the defence rate), the death timings, the explosion, the split, the death
// copy, the removal paths and the routines of a monster disposed alive.
#include <cmath>
#include <vector>

#include "Game/Behaviour/Action/MonsterDeathAnimation.h"
#include "Game/Behaviour/Move/TranslateMoveAction.h"
#include "Game/support/ScenarioFixture.h"
#include "engine/Routines/Routines.h"

namespace {

std::string Hero(int32_t cfgId, int hp, const std::string& extra = "") {
    return "{\"cfgId\": " + std::to_string(cfgId) + ", \"model\": \"" + (cfgId == 2001 ? "hero_2001" : "hero_1001") +
           "\", \"attrs\": {\"Hp\": " + std::to_string(hp) + extra + "}}";
}

std::string Monster(int hp, const std::string& model = "monster_1001", int bossType = 0, int strategy = 0,
                    float speed = 0, int moveType = 0) {
    return "{\"model\": \"" + model + "\", \"behaviour\": \"" + (bossType == 2 ? "BossBehaviour" : "MonsterBehaviour") +
           "\", \"bossType\": " + std::to_string(bossType) + ", \"strategyType\": " + std::to_string(strategy) +
           ", \"moveType\": " + std::to_string(moveType) + ", \"attrs\": {\"Hp\": " + std::to_string(hp) +
           ", \"Attack\": 20, \"MoveSpeed\": " + std::to_string(speed) + "}}";
}

std::string Spawn(int32_t kind, float x, float z, float at = 0.02f) {
    return "{\"at\": " + std::to_string(at) + ", \"do\": \"spawn\", \"monster\": " + std::to_string(kind) +
           ", \"x\": " + std::to_string(x) + ", \"z\": " + std::to_string(z) + "}";
}

std::string Scene(const std::string& heroes, const std::string& monsters, const std::string& actions,
                  const std::string& extra = "") {
    return R"({"seed": 1, "maxSeconds": 60, "removeDead": false, "heroes": [)" + heroes + R"(], "monsters": {)" + monsters +
           R"(}, "actions": [)" + actions + "]" + extra + "}";
}

class ContactAndDeathTest : public battletest::ScenarioFixture {
public:
    int HeroHp(int index) { return HeroAt(index)->FighterData()->CurHp; }
    // Battle time of the first log line starting with `event`, or -1.
    float TimeOf(const std::string& event) {
        for (const auto& line : harness->Log().Lines()) {
            const size_t space = line.find(' ');
            if (line.compare(space + 1, event.size(), event) == 0) return std::stof(line.substr(0, space));
        }
        return -1;
    }
};

// An ordinary monster hits every touching hero with its remaining hit points and dies, at the
// earliest when the battle clock reaches 1 s; the role hero alone is no contact; invincible heroes
// take nothing though the monster still dies; a defence rate r scales the hit by 1 + r, to the
// nearest integer with ties to even.
TEST_F(ContactAndDeathTest, OrdinaryContactHits) {
    struct Case {
        const char* name;
        std::string heroes;
        int monsterHp;
        std::vector<int> heroHpAfter;
        bool monsterDies;
    };
    const std::string defence = ", \"DamageDefenseRate\": -0.5";
    const std::vector<Case> cases = {
        {"two heroes, no defence", Hero(101, 100) + "," + Hero(102, 100), 37, {63, 63}, true},
        {"defence -0.5 on 5 gives 2 (2.5 to even)", Hero(101, 100, defence), 5, {98}, true},
        {"defence -0.5 on 7 gives 4 (3.5 to even)", Hero(101, 100, defence), 7, {96}, true},
        {"the role hero alone", Hero(2001, 100), 37, {100}, false},
        {"invincible heroes", R"({"cfgId": 101, "model": "hero_1001", "invincible": true, "attrs": {"Hp": 100}})", 37, {100},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The wide body touches the heroes of rows 0 and 1 from where it spawns.
        ASSERT_TRUE(Begin(Scene(c.heroes, "\"1001\": " + Monster(c.monsterHp, "monster_boss"), Spawn(1001, -4.5f, 0.65f))));
        Steps(45);  // 0.9 s: in contact, but before the battle clock's first second
        for (size_t i = 0; i < c.heroHpAfter.size(); ++i) EXPECT_EQ(HeroHp(static_cast<int>(i)), HeroAt(0)->FighterData()->MaxHp);
        Steps(20);
        for (size_t i = 0; i < c.heroHpAfter.size(); ++i) EXPECT_EQ(HeroHp(static_cast<int>(i)), c.heroHpAfter[i]) << i;
        EXPECT_EQ(harness->Log().Count("monster-dead 1001"), c.monsterDies ? 1 : 0);
        if (c.monsterDies) {
            EXPECT_NEAR(TimeOf("monster-dead"), 1.02f, 0.011f);
        }
        EndScenario();
    }
}

// A boss stays in contact and hits with its attack once per battle second.
TEST_F(ContactAndDeathTest, ABossHitsOncePerBattleSecond) {
    ASSERT_TRUE(Begin(Scene(Hero(101, 1000), "\"1001\": " + Monster(5000, "monster_boss", 2), Spawn(1001, -4.5f, 0))));
    std::vector<float> hits;
    int hp = HeroHp(0);
    for (int i = 0; i < 180; ++i) {
        Steps(1);
        if (HeroHp(0) != hp) hits.push_back(Now()), hp = HeroHp(0);
    }
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i], 1.0f + static_cast<float>(i), 0.011f) << i;
    EXPECT_EQ(hp, 1000 - 3 * 20);
    EXPECT_NE(MonsterOf(1001), nullptr);
}

// How long a death takes from its start (the monster-dead notice) to the removal.
TEST_F(ContactAndDeathTest, DeathTimings) {
    struct Case {
        const char* name;
        std::string monster;
        float removal;
    };
    const std::vector<Case> cases = {
        {"ordinary", Monster(50), 0.05f},
        {"boss", Monster(50, "monster_boss", 2), 0.94f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Begin(Scene(Hero(101, 100), "\"1001\": " + c.monster, Spawn(1001, 3, 4))));
        ASSERT_TRUE(StepUntil([] { return MonsterOf(1001) && MonsterOf(1001)->BehaviourTree(); }));
        Steps(2);
        Game::Monster* m = MonsterOf(1001);
        m->FighterData()->DecCurHp(m->FighterData()->CurHp);
        ASSERT_TRUE(StepUntil([&] { return MonsterOf(1001) == nullptr; }, 60));
        const float start = TimeOf("monster-dead");
        EXPECT_GT(Now() - start, c.removal);
        EXPECT_LE(Now() - start, c.removal + 0.021f);
        EndScenario();
    }
    // A hero's own death task removes it 0.02 s after its death began (the hit is logged before the
    // step whose tick sees it, and the removal comes at the first tick past the 0.02 s).
    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour", "attrs": {"Hp": 10}})",
                            "\"1001\": " + Monster(50), R"({"at": 0.5, "do": "damageHero", "hero": 0, "damage": 100})")));
    Steps(40);
    EXPECT_GT(TimeOf("hero-death"), TimeOf("hero-hit"));
    EXPECT_LE(TimeOf("hero-death") - TimeOf("hero-hit"), 0.061f);
}

// The exploding monster deals 20 % of its maximum to the monsters within 2, 0.1 s after its death;
// the copy of a dead monster is there from the start of its death, after the unit is gone, and
// goes with its animation.
TEST_F(ContactAndDeathTest, AnExplosionHitsItsNeighboursAndTheCopyOutlivesTheUnit) {
    ASSERT_TRUE(Begin(Scene(Hero(101, 100), "\"1001\": " + Monster(100, "monster_1008", 0, 2) + ", \"1002\": " + Monster(1000),
                            Spawn(1001, 2, 4) + "," + Spawn(1002, 3.5f, 4) + "," + Spawn(1002, 5.5f, 4))));
    ASSERT_TRUE(StepUntil([] { return MonsterOf(1002, 1) && MonsterOf(1002, 1)->BehaviourTree(); }));
    Steps(2);
    Game::Monster* bomber = MonsterOf(1001);
    bomber->FighterData()->DecCurHp(bomber->FighterData()->CurHp);
    Game::Monster* near = MonsterOf(1002, 0);
    Game::Monster* far = MonsterOf(1002, 1);
    ASSERT_TRUE(StepUntil([] { return MonsterOf(1001) == nullptr; }, 10));
    EXPECT_EQ(Game::MonsterDeathAnimation::LiveCopies(), 1);
    Steps(10);
    EXPECT_EQ(near->FighterData()->CurHp, 1000 - 20);
    EXPECT_EQ(far->FighterData()->CurHp, 1000);
    EXPECT_EQ(harness->Log().Count("damage 20 Normal"), 1);
    Steps(20);
    EXPECT_EQ(Game::MonsterDeathAnimation::LiveCopies(), 0);
}

// A copy whose animation ended is parked hidden and serves the next death of the same model; the
// battle's Dispose destroys the parked ones.
TEST_F(ContactAndDeathTest, TheDeathCopyIsReusedForTheSameModel) {
    ASSERT_TRUE(Begin(Scene(Hero(101, 100), "\"1002\": " + Monster(1000), Spawn(1002, 3.5f, 4) + "," + Spawn(1002, 5.5f, 2) + "," +
                                                                       Spawn(1002, 6, 0))));
    ASSERT_TRUE(StepUntil([] { return MonsterOf(1002, 2) && MonsterOf(1002, 2)->BehaviourTree(); }));
    Steps(2);
    const size_t parkedBefore = 0;
    EXPECT_EQ(Game::MonsterDeathAnimation::ParkedCopies(), parkedBefore);
    Game::Monster* first = MonsterOf(1002, 0);
    first->FighterData()->DecCurHp(first->FighterData()->CurHp);
    ASSERT_TRUE(StepUntil([] { return Game::MonsterDeathAnimation::LiveCopies() == 1; }, 10));
    ASSERT_TRUE(StepUntil([] { return Game::MonsterDeathAnimation::LiveCopies() == 0; }, 100));
    EXPECT_EQ(Game::MonsterDeathAnimation::ParkedCopies(), parkedBefore + 1);
    Game::Monster* second = MonsterOf(1002);
    ASSERT_NE(second, nullptr);
    second->FighterData()->DecCurHp(second->FighterData()->CurHp);
    ASSERT_TRUE(StepUntil([] { return Game::MonsterDeathAnimation::LiveCopies() == 1; }, 10));
    EXPECT_EQ(Game::MonsterDeathAnimation::ParkedCopies(), parkedBefore);
    ASSERT_TRUE(StepUntil([] { return Game::MonsterDeathAnimation::LiveCopies() == 0; }, 100));
    EXPECT_EQ(Game::MonsterDeathAnimation::ParkedCopies(), parkedBefore + 1);
    Game::BattleManager::Instance().Dispose();
    EXPECT_EQ(Game::MonsterDeathAnimation::ParkedCopies(), 0u);
}

// A splitting monster's summons come 1 unit to the right of where it died, about 0.58 s after its
// death began, with the hit-point factor it was spawned with; the all-dead signal waits for them.
TEST_F(ContactAndDeathTest, ASplitSummonsWithItsSpawnFactor) {
    ASSERT_TRUE(Begin(Scene(Hero(101, 100), "\"1001\": " + Monster(100, "monster_1007", 0, 1) + ", \"1002\": " + Monster(40),
                            "", R"(, "summon": 1002, "waves": [{"members": [1001], "hpRate": 0.5}])")));
    ASSERT_TRUE(StepUntil([] { return MonsterOf(1001) && MonsterOf(1001)->BehaviourTree(); }));
    Steps(5);
    Game::Monster* splitter = MonsterOf(1001);
    EXPECT_EQ(splitter->FighterData()->MaxHp, 50);
    const float x = splitter->Pos().x;
    splitter->FighterData()->DecCurHp(splitter->FighterData()->CurHp);
    ASSERT_TRUE(StepUntil([this] { return TimeOf("summon") >= 0; }, 60));
    EXPECT_NEAR(TimeOf("summon") - TimeOf("monster-dead"), 0.58f, 0.04f);
    EXPECT_EQ(harness->Log().Count("all-dead"), 0);
    ASSERT_TRUE(StepUntil([] { return MonsterOf(1002) != nullptr; }, 10));
    EXPECT_EQ(MonsterOf(1002)->FighterData()->MaxHp, 20);
    EXPECT_NEAR(MonsterOf(1002)->Pos().x, x + 1, 0.03f);
}

// A hero killed by a contact hit is removed both by its own death task and by the delayed removal
// of the hit: the hero-death signal comes once.
TEST_F(ContactAndDeathTest, AHeroRemovedByBothPathsDiesOnce) {
    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour", "attrs": {"Hp": 10}})",
                            "\"1001\": " + Monster(37, "monster_boss"), Spawn(1001, -4.5f, 0))));
    Steps(80);
    EXPECT_EQ(harness->Log().Count("hero-death"), 1);
    EXPECT_EQ(harness->GetOutcome(), battlesim::BattleHarness::Outcome::Defeat);
}

// The end of the path removes the monster at once, from inside its own tree's tick, with no
// death animation.
TEST_F(ContactAndDeathTest, ThePathsEndRemovesTheMonsterFromItsOwnTick) {
    ASSERT_TRUE(Begin(Scene(Hero(101, 100), "\"1001\": " + Monster(50, "monster_1001", 0, 0, 1), Spawn(1001, -5.95f, 4))));
    Steps(10);
    EXPECT_EQ(MonsterOf(1001), nullptr);
    EXPECT_EQ(harness->Log().Count("monster-dead 1001"), 1);
    EXPECT_EQ(Game::MonsterDeathAnimation::LiveCopies(), 0);
    EXPECT_EQ(harness->GetOutcome(), battlesim::BattleHarness::Outcome::Victory);
}

// A charging, boss-charging or burrowing monster disposed alive (taken off by the battle, not
// killed) takes its routine with it.
TEST_F(ContactAndDeathTest, RoutinesEndWithAMonsterDisposedAlive) {
    struct Case {
        const char* name;
        int moveType;
        float x;
    };
    for (const Case& c : {Case{"charge", 3, -0.9f}, Case{"boss charge", 4, -1.9f}, Case{"burrow", 5, 4.1f}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Begin(Scene(Hero(101, 100000), "\"1001\": " + Monster(1000, "monster_1006", c.moveType == 4 ? 2 : 0, 0, 1, c.moveType),
                                Spawn(1001, c.x, 4))));
        ASSERT_TRUE(StepUntil([&] {
            Game::Monster* m = MonsterOf(1001);
            auto* move = TaskOf<Game::TranslateMoveAction>(m, "move");
            return move && (c.moveType == 5 ? m->Pos().x < 3.9f : move->IsHitting());
        }, 30));
        const size_t running = engine::Routines::FiredCount();
        Battle().RemoveMonster(MonsterOf(1001)->FighterData()->UnitUid, false);
        Frame();
        EXPECT_LT(engine::Routines::FiredCount(), running);
        EndScenario();
    }
}

}  // namespace
