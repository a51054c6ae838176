// Monster movement through the harness: the styles (wave, hop, charge, boss charge, burrow), the
// group stack settling, the freeze booster and the line kill.
#include "Game/Behaviour/Move/TranslateMoveAction.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "Game/Unit/WorldText.h"
#include "Game/support/ScenarioFixture.h"
#include "engine/Physics/Collider.h"
#include "support/LogCapture.h"

namespace {

using engine::Vector3;

constexpr int32_t kSubject = 1001;

// One hero at the head of the column, with hit points to spare, doing nothing by itself.
const std::string kHero = R"([{"cfgId": 101, "model": "hero_1001", "attrs": {"Hp": 100000}}])";

std::string Kind(const std::string& model, int moveType, float moveHeight, float speed, int bossType = 0) {
    return "{\"model\": \"" + model + "\", \"behaviour\": \"MonsterBehaviour\", \"moveType\": " + std::to_string(moveType) +
           ", \"moveHeight\": " + std::to_string(moveHeight) + ", \"bossType\": " + std::to_string(bossType) +
           ", \"attrs\": {\"Hp\": 1000, \"MoveSpeed\": " + std::to_string(speed) + "}}";
}

std::string Spawn(int32_t kind, float x, float z, float at = 0.02f) {
    return "{\"at\": " + std::to_string(at) + ", \"do\": \"spawn\", \"monster\": " + std::to_string(kind) +
           ", \"x\": " + std::to_string(x) + ", \"z\": " + std::to_string(z) + "}";
}

std::string Scene(const std::string& monsters, const std::string& actions, const std::string& heroes = kHero,
                  const std::string& waves = "[]") {
    return R"({"seed": 1, "maxSeconds": 60, "removeDead": false, "heroes": )" + heroes + R"(, "monsters": {)" +
           monsters + R"(}, "waves": )" + waves + R"(, "actions": [)" + actions + "]}";
}

class MonsterMovementTest : public battletest::ScenarioFixture {
public:
    // Steps until the subject has made its first walking step; the subject.
    Game::Monster* FirstStep(float spawnX) {
        Game::Monster* m = nullptr;
        EXPECT_TRUE(StepUntil([&] {
            m = MonsterOf(kSubject);
            return m && m->Pos().x < spawnX;
        }));
        return m;
    }
    // x after each of `n` more steps.
    std::vector<float> TrackX(Game::Monster* m, int n) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            Steps(1);
            xs.push_back(m->Pos().x);
        }
        return xs;
    }
};

// Each style's marks, one scenario each. The first walking step advances the style's clock to 0.02 s.
TEST_F(MonsterMovementTest, EachStyleMovesByItsRule) {
    struct Case {
        const char* name;
        std::string kind;
        float x, z;
        std::function<void(MonsterMovementTest&, Game::Monster*)> check;
    };
    const std::vector<Case> cases = {
        {"wave: 0.5 above the lane at 0.5 s, back on it at 1 s", Kind("monster_1002", 1, 0.5f, 1), 6, 3,
         [](MonsterMovementTest& t, Game::Monster* m) {
             t.Steps(24);
             EXPECT_NEAR(m->Pos().z, 3.5f, 1e-3f);
             t.Steps(25);
             EXPECT_NEAR(m->Pos().z, 3.0f, 1e-3f);
         }},
        {"hop: period 2 sqrt(2h/g), apex h at half of it, back on the lane at its end", Kind("monster_1003", 2, 1, 1), 6, 3,
         [](MonsterMovementTest& t, Game::Monster* m) {
             auto* move = TaskOf<Game::TranslateMoveAction>(m, "move");
             ASSERT_NE(move, nullptr);
             const float period = 2 * std::sqrt(2 / 9.81f);
             EXPECT_NEAR(move->JumpTime(), period, 1e-4f);
             float apex = 0;
             int apexStep = 0;
             for (int i = 2; i <= 45; ++i) {
                 t.Steps(1);
                 if (m->Pos().z - 3 > apex) apex = m->Pos().z - 3, apexStep = i;
             }
             EXPECT_NEAR(apex, 1.0f, 1e-3f);
             EXPECT_NEAR(apexStep * 0.02f, period / 2, 0.02f);
             EXPECT_NEAR(m->Pos().z, 3.0f, 0.02f);  // 0.90 s, the period's end
         }},
        {"charge: past x = -1 ten steps back, then a dash at the head of the column", Kind("monster_1004", 3, 0, 1), -0.9f, 0,
         [](MonsterMovementTest& t, Game::Monster* m) {
             auto* move = TaskOf<Game::TranslateMoveAction>(m, "move");
             ASSERT_TRUE(t.StepUntil([&] { return move->IsHitting(); }, 20));
             const float start = m->Pos().x;
             EXPECT_LT(start, -1.0f);
             const std::vector<float> xs = t.TrackX(m, 12);
             EXPECT_NEAR(xs[8], start + 0.18f, 1e-3f);  // wound up by 9 more steps of 0.02
             EXPECT_NEAR(xs[10] - xs[9], 2 * 0.02f * (-5.5f - xs[8]), 1e-3f);  // the dash: twice the speed along the aim
             const int64_t uid = m->FighterData()->UnitUid;
             ASSERT_TRUE(t.StepUntil([&] { return !Battle().GetMonsterByUid(uid); }, 100));
             EXPECT_EQ(HeroAt(0)->FighterData()->CurHp, 100000 - 1000);  // it died on the hero
         }},
        {"boss charge: 15 times the speed to x = -4.5, back at a tenth of that, a rest of 1 s at the start",
         Kind("monster_1005", 4, 0, 1, 2), -1.9f, 4,
         [](MonsterMovementTest& t, Game::Monster* m) {
             auto* move = TaskOf<Game::TranslateMoveAction>(m, "move");
             ASSERT_TRUE(t.StepUntil([&] { return move->IsHitting(); }, 20));
             const float start = m->Pos().x + 0.32f;  // the charge's first step joined the walk's last
             const std::vector<float> xs = t.TrackX(m, 200);
             int charge = 0, retreat = 0, rest = 0;
             for (size_t i = 1; i < xs.size(); ++i) {
                 const float d = xs[i] - xs[i - 1];
                 charge += std::fabs(d + 0.3f) < 1e-3f;
                 retreat += std::fabs(d - 0.03f) < 1e-3f;
                 rest += d == 0 && xs[i] == start;
             }
             EXPECT_GE(charge, 8);
             EXPECT_GE(retreat, 70);
             EXPECT_GE(rest, 48);
             EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -4.5f);
         }},
        {"burrow: past x = 4 the body goes under (no collider) until x = 1, then comes up", Kind("monster_1006", 5, 0, 1),
         4.1f, 4,
         [](MonsterMovementTest& t, Game::Monster* m) {
             engine::Collider* body = m->GetBodyCollider();
             ASSERT_NE(body, nullptr);
             const Vector3 scale = body->transform()->LocalScale();
             const int64_t uid = m->FighterData()->UnitUid;
             ASSERT_TRUE(t.StepUntil([&] { return body->transform()->LocalScale() == Vector3::Zero(); }, 30));
             EXPECT_FALSE(m->HpText()->gameObject()->ActiveSelf());
             EXPECT_EQ(Battle().FindMonsterGroup(uid), nullptr);  // it left its group
             const float before = m->Pos().x;
             t.Steps(10);
             EXPECT_NEAR(m->Pos().x - before, -10 * 0.03f, 1e-3f);  // half again its speed underground
             ASSERT_TRUE(t.StepUntil([&] { return body->transform()->LocalScale() == scale; }, 200));
             EXPECT_LT(m->Pos().x, 1.0f);
             EXPECT_TRUE(t.StepUntil([&] { return m->HpText()->gameObject()->ActiveSelf(); }, 25));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Begin(Scene("\"1001\": " + c.kind, Spawn(kSubject, c.x, c.z))));
        Game::Monster* m = FirstStep(c.x);
        ASSERT_NE(m, nullptr);
        c.check(*this, m);
        EndScenario();
    }
}

// A wave's group [a, b, c] stands a, b, c on top of each other; when a dies, b drops to the lane at
// 0.15 per step and c settles from where it is toward its new place 1.32 above b.
TEST_F(MonsterMovementTest, TheStackSettlesAfterItsBottomDies) {
    ASSERT_TRUE(Begin(Scene("\"1001\": " + Kind("monster_1001", 0, 0, 1), "", kHero, R"([{"members": [1001, 1001, 1001]}])")));
    // The members come one per step and settle on the bottom once it is there.
    ASSERT_TRUE(StepUntil([] { return MonsterOf(kSubject, 2) != nullptr; }));
    Steps(80);
    const auto* group = Battle().FindMonsterGroup(MonsterOf(kSubject)->FighterData()->UnitUid);
    ASSERT_TRUE(group && group->size() == 3);
    Game::Monster* a = Battle().GetMonsterByUid((*group)[0]);
    Game::Monster* b = Battle().GetMonsterByUid((*group)[1]);
    Game::Monster* c = Battle().GetMonsterByUid((*group)[2]);
    EXPECT_NEAR(b->Pos().z, 1.32f, 1e-4f);
    EXPECT_NEAR(c->Pos().z, 2.64f, 1e-4f);
    EXPECT_NEAR(b->Pos().x, a->Pos().x, 0.021f);  // x follows the bottom (by a step, if it walks later)
    const int64_t aUid = a->FighterData()->UnitUid;
    a->FighterData()->DecCurHp(a->FighterData()->CurHp);
    ASSERT_TRUE(StepUntil([&] { return !Battle().GetMonsterByUid(aUid); }, 10));
    std::vector<float> bz, cz;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        bz.push_back(b->Pos().z);
        cz.push_back(c->Pos().z);
    }
    // b drops 0.15 per step until it is on the lane.
    int drops = 0;
    for (size_t i = 1; i < bz.size(); ++i) drops += std::fabs(bz[i - 1] - bz[i] - 0.15f) < 1e-4f;
    EXPECT_GE(drops, 7);
    EXPECT_NEAR(bz.back(), 0, 1e-4f);
    // c comes down from 2.64, more slowly than b drops, to its place 1.32 above b.
    EXPECT_GT(cz[2] - bz[2], 1.4f);
    EXPECT_NEAR(cz.back() - bz.back(), 1.32f, 1e-3f);
    for (size_t i = 1; i < cz.size(); ++i) EXPECT_LE(cz[i], cz[i - 1] + 0.01f) << i;
}

// The freeze booster stops every walk and the line kill, not a boss charge under way.
TEST_F(MonsterMovementTest, TheFreezeBoosterStopsWalkingAndTheLineButNotACharge) {
    ASSERT_TRUE(Begin(Scene("\"1001\": " + Kind("monster_1001", 0, 0, 1) + ", \"1002\": " + Kind("monster_1005", 4, 0, 1, 2) +
                                ", \"1003\": " + Kind("monster_1002", 1, 0, 1),
                            Spawn(1001, 3, 4) + "," + Spawn(1002, -1.9f, 7) + R"(, {"at": 0.5, "do": "freeze", "seconds": 3})" +
                                "," + Spawn(1003, -4.95f, 10, 1.0f))));
    Steps(50);  // 1.0 s: frozen since 0.5
    Game::Monster* walker = MonsterOf(1001);
    Game::Monster* boss = MonsterOf(1002);
    ASSERT_TRUE(walker && boss);
    const float walkerX = walker->Pos().x, bossX = boss->Pos().x;
    Steps(50);
    EXPECT_EQ(walker->Pos().x, walkerX);
    EXPECT_NE(boss->Pos().x, bossX);
    Game::Monster* atLine = MonsterOf(1003);
    ASSERT_NE(atLine, nullptr);
    EXPECT_FALSE(atLine->IsDeath());  // past -4.9, but the line waits for the freeze to end
    Steps(80);                        // 3.6 s
    EXPECT_LT(walker->Pos().x, walkerX);
    EXPECT_EQ(MonsterOf(1003), nullptr);
    EXPECT_EQ(harness->Log().Count("monster-dead 1003"), 1);
}

// At x <= -4.9 a monster of a moving style dies at the line; a plain walker halts below x = -5 and
// lives; a charger that stalled past the line touching only the role hero (no contact hit) dies
// there too, instead of standing for ever.
TEST_F(MonsterMovementTest, TheLineKillsMovingStylesAndStalledChargers) {
    struct Case {
        const char* name;
        std::string kind;
        float x;
        std::string heroes;
        bool dies;
    };
    const std::string role = R"([{"cfgId": 2001, "model": "hero_2001", "attrs": {"Hp": 1000}}])";
    const std::vector<Case> cases = {
        {"plain walker", Kind("monster_1001", 0, 0, 1), -4.8f, kHero, false},
        {"wave", Kind("monster_1002", 1, 0, 1), -4.8f, kHero, true},
        {"stalled charger", Kind("monster_1004", 3, 0, 1), -0.9f, role, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Begin(Scene("\"1001\": " + c.kind, Spawn(kSubject, c.x, c.name[0] == 's' ? 0.0f : 4.0f), c.heroes)));
        Steps(150);
        EXPECT_EQ(harness->Log().Count("monster-dead 1001"), c.dies ? 1 : 0);
        if (!c.dies) {
            Game::Monster* m = MonsterOf(kSubject);
            ASSERT_NE(m, nullptr);
            EXPECT_LT(m->Pos().x, -5.0f);
            EXPECT_GT(m->Pos().x, -5.03f);
        }
        EXPECT_EQ(HeroAt(0)->FighterData()->CurHp, HeroAt(0)->FighterData()->MaxHp);
        EndScenario();
    }
}

// A plain walker halted below x = -5 takes a step of nothing at every tick: where it stands stays
// bit for bit, except that a -0 the step's +0 joins becomes +0, as any sum would make it.
TEST_F(MonsterMovementTest, AHaltedWalkerKeepsItsPlaceBitForBit) {
    struct Case {
        const char* name;
        float y, z;      // set on the halted walker before the step
        float yAfter, zAfter;
    };
    const std::vector<Case> cases = {
        {"on the lane", 0.0f, 4.0f, 0.0f, 4.0f},
        {"a -0 z becomes +0", 0.0f, -0.0f, 0.0f, 0.0f},
        {"a -0 y stays: the step's y is -0 there", -0.0f, 4.0f, -0.0f, 4.0f},
        {"a fraction of a lane", 0.0f, 4.0000005f, 0.0f, 4.0000005f},
    };
    const auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    ASSERT_TRUE(Begin(Scene("\"1001\": " + Kind("monster_1001", 0, 0, 1), Spawn(kSubject, -4.8f, 4))));
    Steps(150);
    Game::Monster* m = MonsterOf(kSubject);
    ASSERT_NE(m, nullptr);
    const float x = m->Pos().x;
    ASSERT_LT(x, -5.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m->SetPos(Vector3(x, c.y, c.z));
        Steps(1);
        ASSERT_EQ(MonsterOf(kSubject), m);
        EXPECT_EQ(bits(m->Pos().x), bits(x));
        EXPECT_EQ(bits(m->Pos().y), bits(c.yAfter));
        EXPECT_EQ(bits(m->Pos().z), bits(c.zAfter));
    }
    EndScenario();
}

// A charge that finds no hero at the head of the column to aim at ends; the monster stands.
TEST_F(MonsterMovementTest, AChargeWithNoHeroLeftEnds) {
    ASSERT_TRUE(Begin(Scene("\"1001\": " + Kind("monster_1004", 3, 0, 1), Spawn(kSubject, -0.9f, 4), "[]")));
    Game::Monster* m = FirstStep(-0.9f);
    auto* move = TaskOf<Game::TranslateMoveAction>(m, "move");
    ASSERT_TRUE(StepUntil([&] { return move->IsHitting(); }, 20));
    EXPECT_EQ(move->RoutineCount(), 1u);
    Steps(12);
    EXPECT_EQ(move->RoutineCount(), 0u);
    const float x = m->Pos().x;
    Steps(10);
    EXPECT_EQ(m->Pos().x, x);
}

// Records the battle refuses at the queue: a monster id the host has no row for, and a hop without
// a positive height. A refused member leaves its group, so the stack forms without it.
class RowlessHost final : public Game::IBattleHost {
public:
    int32_t GetMonsterMoveType(int32_t cfgId) const override { return cfgId == 4040 ? -1 : 0; }
};

TEST_F(MonsterMovementTest, RowlessMonstersAndFlatHopsAreRefused) {
    RowlessHost host;
    InitBattle(&host);
    testsupport::LogCapture log;
    auto rowless = MakeMonster(Vector3(6.5f, 0, 0));
    rowless->CfgId = 4040;
    auto flat = MakeMonster(Vector3(6.5f, 0, 0));
    flat->MoveData->MoveType = 2;
    flat->MoveData->MoveHeight = 0;
    auto bottom = MakeMonster(Vector3(6.5f, 0, 0));
    auto top = MakeMonster(Vector3(6.5f, 0, 0));
    for (auto& d : {top, flat, rowless, bottom}) {
        d->BehaviourRes = "MonsterBehaviour";
        d->AddAttributeBase(Game::AttributeType::MoveSpeed, 1);
        d->MoveData->MovePosList = {Vector3(6.5f, 0, 0), Vector3(-6, 0, 0)};
        Battle().AddMonster(d);
    }
    EXPECT_EQ(log.CountContaining("no monster row 4040"), 1);
    EXPECT_EQ(log.CountContaining("a hop needs a positive height"), 1);
    EXPECT_EQ(Battle().GetMonsterQueueNum(), 2);
    Battle().AddMonsterGroup({bottom->UnitUid, rowless->UnitUid, flat->UnitUid, top->UnitUid});
    EXPECT_EQ(*Battle().GetMonsterGroup(top->UnitUid), (std::vector<int64_t>{bottom->UnitUid, top->UnitUid}));
    Battle().EnableBehaviour();
    for (int i = 0; i < 60; ++i) Step();
    Game::Monster* carried = Battle().GetMonsterByUid(top->UnitUid);
    ASSERT_NE(carried, nullptr);
    EXPECT_NEAR(carried->Pos().z, 1.32f, 1e-3f);  // on the bottom's back, not waiting for the refused
    EXPECT_LT(carried->Pos().x, 6.5f);
    Battle().Dispose();
    Battle().ReleasePending();
}

}  // namespace
