// Bullets through the harness: the hit samples 0.2 apart with the remainder carried over; the hit
// rules of the straight bullet (one hit, pierces, a jump, a shield, a circle burst, the area hit);
// the fly-time bonus; the axe's return; a point bullet landing without a target; the knock-back once per unit and
// none for a unit without behaviour; the doors' effects on a bullet; a removal that comes twice; a
// removed bullet serving the next one; the step moving the trajectory a bullet set last.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Behaviour/FighterBehaviourData.h"
#include "Game/Bullet/BulletNormal.h"
#include "Game/Bullet/Trajectory/TargetPosLinearTrajectory.h"
#include "Game/Manager/BattleDoor.h"
#include "Game/Skill/SkillData.h"
#include "Game/support/FightFixture.h"
#include "engine/Core/Component.h"

namespace {

using battletest::FightFixture;
using engine::Vector3;

// A straight bullet that records where it samples, step by step, and answers true at one sample.
class SampleRecorder : public Game::BulletNormal {
public:
    void OnUpdate(float deltaTime) override {
        steps.emplace_back();
        BulletNormal::OnUpdate(deltaTime);
    }
    bool CheckBulletHit(Vector3 pos) override {
        steps.back().push_back(pos);
        return ++samples == stopAt;
    }
    std::vector<std::vector<Vector3>> steps;
    int samples = 0;
    int stopAt = -1;
};

// Counts the enable and disable calls its object's activity makes.
class ActivityCounter : public engine::Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

// A door the test places: everything with x in [from, to] is inside.
class StripDoor : public Game::BattleDoor {
public:
    StripDoor(float from, float to) : m_from(from), m_to(to) {}
    void Update(float) override {}
    bool HasEntryDoor(Vector3 pos) const override { return pos.x >= m_from && pos.x <= m_to; }
    bool IsUpDir() const override { return true; }
    void Clear() override {}

private:
    float m_from, m_to;
};

class BulletTest : public FightFixture {
public:
    Game::Hero* Begun(const std::string& scene) { return Begin(scene) ? HeroAt(0) : nullptr; }
    // The listed monsters in spawn order.
    static std::vector<Game::Monster*> Monsters() {
        std::vector<Game::Monster*> out;
        for (const auto& m : Battle().AllMonsters()) out.push_back(m.get());
        std::sort(out.begin(), out.end(),
                  [](auto* a, auto* b) { return a->FighterData()->UnitUid < b->FighterData()->UnitUid; });
        return out;
    }
};

// A trajectory that stands still and counts its steps.
class CountingTrajectory : public Game::TrajectoryBase {
public:
    void OnUpdate(float) override { ++steps; }
    int steps = 0;
};

// A straight flight of a class of its own: its own step must run, not the straight flight's.
class CountingLinear : public Game::TargetPosLinearTrajectory {
public:
    void OnUpdate(float deltaTime) override {
        ++steps;
        TargetPosLinearTrajectory::OnUpdate(deltaTime);
    }
    int steps = 0;
};

// A bullet that picks its trajectory by the case: its step moves exactly what it set last.
class TrajectoryPicker : public Game::BulletBase {
public:
    enum class Pick { Linear, DerivedLinear, LinearThenOther, LinearThenNone, LinearToCallback };
    explicit TrajectoryPicker(Pick pick) : m_pick(pick) {}
    void OnAddToStage() override {
        const Vector3 pos = Pos();
        const Vector3 target = pos + Vector3(30, 0, 0);
        linear.StartMove(pos, target, 5);
        derived.StartMove(pos, target, 5);
        other.StartMove(pos, target, 5);
        switch (m_pick) {
            case Pick::Linear: Use(linear); break;
            case Pick::DerivedLinear: Use(derived); break;
            case Pick::LinearThenOther:
                Use(linear);
                Use(other);
                break;
            case Pick::LinearThenNone:
                Use(linear);
                SetTrajectory(nullptr);
                break;
            case Pick::LinearToCallback:
                // The positions go to a callback, not to this bullet's node.
                linear.InitAction(nullptr, [this](Vector3 p) {
                    reported = p;
                    ++reports;
                }, nullptr);
                SetTrajectory(&linear);
                break;
        }
        start = pos;
    }
    Game::TargetPosLinearTrajectory linear;
    CountingLinear derived;
    CountingTrajectory other;
    Vector3 start;
    Vector3 reported;
    int reports = 0;

private:
    void Use(Game::TrajectoryBase& t) {
        ConnectTrajectory(t);
        SetTrajectory(&t);
    }
    Pick m_pick;
};

// A record set up again takes the model of its new skill, and none without a skill's resources,
// whatever it held before (short and long names, empty, none).
TEST(BulletDataTest, ARecordSetUpAgainTakesItsSkillsModel) {
    auto withModel = [](const std::string& name) {
        auto config = std::make_shared<Game::SkillResConfig>();
        config->bulletRes = name;
        auto skill = std::make_shared<Game::SkillData>();
        skill->SkillResConfig = config;
        return skill;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Game::SkillData> skill;
        std::string model;
    };
    const std::string longName = "bullet_model_with_a_name_longer_than_a_small_string";
    const Case cases[] = {
        {"a short name", withModel("b1"), "b1"},
        {"a long name", withModel(longName), longName},
        {"no resources", std::make_shared<Game::SkillData>(), ""},
        {"a short name again", withModel("b2"), "b2"},
        {"an empty name", withModel(""), ""},
        {"a long name again", withModel(longName), longName},
        {"no skill", nullptr, ""},
    };
    Game::BulletData record;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.InitData(1, c.skill, nullptr, Vector3(), nullptr, Vector3());
        EXPECT_EQ(record.ModelRes, c.model);
    }
}

// A bullet's quiet box of a step is bounded by its first and last sample: adding the same step
// again and again moves each coordinate one way only. Over starts and steps of every sign, zeros of
// both signs, tiny and huge values and infinities, the bounds of every sample are the first's and
// the last's.
TEST(BulletSampleBoxTest, TheFirstAndLastSampleBoundThemAll) {
    const float inf = std::numeric_limits<float>::infinity();
    const float starts[] = {0.0f, -0.0f, 1.0f, -3.7f, 1e-40f, -1e-40f, 3e38f, -3e38f, 16777216.0f, 0.1f, inf, -inf};
    const float steps[] = {0.0f, -0.0f, 0.2f, -0.2f, 1e-45f, -1e-45f, 1e-8f, 3e38f, -3e38f, 0.07f, -0.13f, inf};
    for (float start : starts)
        for (float step : steps)
            for (int n = 1; n <= 7; ++n) {
                float p = start + step, lo = p, hi = p;
                const float first = p;
                for (int i = 1; i <= n; ++i) {
                    if (i > 1) p += step;
                    lo = std::min(lo, p);
                    hi = std::max(hi, p);
                }
                const float boundLo = std::min(first, p), boundHi = std::max(first, p);
                if (std::isnan(lo)) {
                    EXPECT_TRUE(std::isnan(boundLo)) << start << " " << step << " " << n;
                    continue;
                }
                EXPECT_EQ(boundLo, lo) << start << " " << step << " " << n;
                EXPECT_EQ(boundHi, hi) << start << " " << step << " " << n;
            }
}

// Samples lie 0.2 apart on the travelled path whatever the speed; the remainder waits for the next
// step; a true answer ends the step's sampling, the next step goes on from the last sample.
TEST_F(BulletTest, HitSamplesFollowAFixedGridWithCarryOver) {
    struct Case {
        const char* name;
        float speed;
        int stopAt;
        std::vector<std::vector<float>> steps;  // sample distances from the birth point
    };
    const Case cases[] = {
        {"0.15 a step", 7.5f, -1, {{}, {0.2f}, {0.4f}, {0.6f}}},
        {"0.9 a step", 45, -1, {{0.2f, 0.4f, 0.6f, 0.8f}, {1.0f, 1.2f, 1.4f, 1.6f, 1.8f}}},
        {"a true answer ends the step", 45, 2, {{0.2f, 0.4f}, {0.6f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f}}},
    };
    int32_t id = 9500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::SkillDef row = BulletRow(++id);
        row.BulletSpeed = c.speed;
        AddSkill(row);
        std::shared_ptr<SampleRecorder> recorder;
        Game::BulletBase::SetFactory([&](const std::shared_ptr<Game::BulletData>&) {
            recorder = std::make_shared<SampleRecorder>();
            recorder->stopAt = c.stopAt;
            return recorder;
        });
        Game::Hero* hero = Begun(Scene(Hero(id)));
        ASSERT_TRUE(hero);
        Cast(hero);
        ASSERT_TRUE(StepUntil([&] { return recorder != nullptr; }, 10));
        Steps(static_cast<int>(c.steps.size()) - 1);
        ASSERT_GE(recorder->steps.size(), c.steps.size());
        const Vector3 birth = recorder->GetBulletData()->Pos;
        for (size_t s = 0; s < c.steps.size(); ++s) {
            ASSERT_EQ(recorder->steps[s].size(), c.steps[s].size()) << "step " << s;
            for (size_t i = 0; i < c.steps[s].size(); ++i)
                EXPECT_NEAR(recorder->steps[s][i].x - birth.x, c.steps[s][i], 1e-4f) << "step " << s << " sample " << i;
        }
        recorder.reset();
        EndScenario();
        Game::BulletBase::SetFactory({});
    }
}

// The step moves the trajectory the bullet set last, through its own class's step.
TEST_F(BulletTest, TheStepMovesTheTrajectorySetLast) {
    using Pick = TrajectoryPicker::Pick;
    struct Case {
        const char* name;
        Pick pick;
        bool moves;         // the bullet's node leaves its birth point
        bool linearMoves;   // the plain straight flight moved
        int derivedSteps;   // > 0: stepped
        int otherSteps;
    };
    const Case cases[] = {
        {"a straight flight", Pick::Linear, true, true, 0, 0},
        {"a class derived from the straight flight", Pick::DerivedLinear, true, false, 1, 0},
        {"a straight flight replaced by another", Pick::LinearThenOther, false, false, 0, 1},
        {"a straight flight replaced by none", Pick::LinearThenNone, false, false, 0, 0},
        {"a straight flight reporting to a callback", Pick::LinearToCallback, false, true, 0, 0},
    };
    AddSkill(BulletRow(9590));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<TrajectoryPicker> bullet;
        Game::BulletBase::SetFactory([&](const std::shared_ptr<Game::BulletData>&) {
            bullet = std::make_shared<TrajectoryPicker>(c.pick);
            return bullet;
        });
        Game::Hero* hero = Begun(Scene(Hero(9590)));
        ASSERT_TRUE(hero);
        Cast(hero);
        ASSERT_TRUE(StepUntil([&] { return bullet && bullet->Enabled(); }, 10));
        Steps(2);
        EXPECT_EQ(bullet->Pos() != bullet->start, c.moves);
        EXPECT_EQ(bullet->linear.CurPos() != bullet->start, c.linearMoves);
        EXPECT_EQ(bullet->derived.steps > 0, c.derivedSteps > 0);
        EXPECT_EQ(bullet->other.steps > 0, c.otherSteps > 0);
        // Every step's position reaches the callback, and only there.
        EXPECT_EQ(bullet->reports > 0, c.pick == Pick::LinearToCallback);
        if (c.pick == Pick::LinearToCallback) {
            EXPECT_EQ(bullet->reported, bullet->linear.CurPos());
        }
        if (c.moves) {
            const Game::TrajectoryBase& moved = c.pick == Pick::Linear ? static_cast<Game::TrajectoryBase&>(bullet->linear)
                                                                        : bullet->derived;
            EXPECT_EQ(bullet->Pos(), moved.CurPos());
        }
        bullet.reset();
        EndScenario();
        Game::BulletBase::SetFactory({});
    }
}

// What one straight bullet of a hero on the lane hits, by its attributes and the monsters there
// (no behaviour, so they stand where they are put).
TEST_F(BulletTest, StraightBulletHitRules) {
    struct Case {
        const char* name;
        int32_t damageType;
        std::vector<Game::AttrListClass> skillAttrs;
        std::string heroAttrs;
        std::vector<std::pair<Vector3, bool>> monsters;  // position, shielded
        std::vector<int> hits;                           // per monster
    };
    const Vector3 a(0, 0, 0), b(1.5f, 0, 0), c3(3, 0, 0), d(4.5f, 0, 0), above(1, 0, 1.5f), over(0, 0, 1.3f);
    const Case cases[] = {
        {"one hit and gone", 1, {}, "", {{a, false}, {b, false}}, {1, 0}},
        {"two pierces pass three and end at the third", 1, {}, ", \"BulletThroughCount\": 2",
         {{a, false}, {b, false}, {c3, false}, {d, false}}, {1, 1, 1, 0}},
        {"a jump turns to the nearest monster not hit", 1, {}, ", \"BulletJumpNum\": 1, \"AttackRange\": 4",
         {{a, false}, {above, false}}, {1, 1}},
        {"a shield stops the bullet whatever its counts", 1, {}, ", \"BulletThroughCount\": 2",
         {{a, true}, {b, false}}, {1, 0}},
        {"a circle bursts at the first contact", 2, {}, "", {{a, false}, {over, false}, {c3, false}}, {1, 1, 0}},
        {"the area hit around the first monster", 1, {{"AttackAoe", 1}}, "", {{a, false}, {over, false}, {c3, false}},
         {1, 1, 0}},
    };
    int32_t id = 9510;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::SkillDef row = BulletRow(++id, 1, c.damageType);
        row.DamageRadius = 1.6f;
        row.BulletSpeed = 12;
        if (!c.skillAttrs.empty()) row.AttrList = c.skillAttrs;
        AddSkill(row);
        std::string spawns;
        for (size_t i = 0; i < c.monsters.size(); ++i)
            spawns += (i ? ", " : "") + Spawn(c.monsters[i].second ? 1002 : 1001, c.monsters[i].first.x, c.monsters[i].first.z);
        Game::Hero* hero = Begun(Scene(Hero(id, c.heroAttrs),
                                       Standing(1001, 1000, "monster_1001", false) + ", " +
                                           Standing(1002, 1000, "monster_shield", false),
                                       spawns));
        ASSERT_TRUE(hero);
        ASSERT_TRUE(StepUntil([&] { return Battle().GetMonsterNum() == static_cast<int>(c.monsters.size()); }, 20));
        Cast(hero);
        Steps(100);
        EXPECT_TRUE(Battle().AllBullets().empty());
        const std::vector<Game::Monster*> monsters = Monsters();
        ASSERT_EQ(monsters.size(), c.hits.size());
        const int perHit = Damages().empty() ? 1 : Damages()[0];
        for (size_t i = 0; i < monsters.size(); ++i) EXPECT_EQ(LostHp(monsters[i]) / perHit, c.hits[i]) << "monster " << i;
        EndScenario();
    }
}

// FlyTimeAddAttack multiplies the damage by itself times the seconds flown before the hit.
TEST_F(BulletTest, TheFlyTimeBonusGrowsWithTheFlight) {
    Game::SkillDef row = BulletRow(9560);
    row.AttrList = std::vector<Game::AttrListClass>{{"FlyTimeAddAttack", 2}};
    AddSkill(row);
    struct Case {
        float x;
        int damage;  // 10 x 2 x the seconds flown to the first sample in the monster
    };
    for (const Case& c : {Case{0, 9}, Case{4, 17}}) {
        SCOPED_TRACE(c.x);
        Game::Hero* hero = Begun(Scene(Hero(9560), Standing(1001, 1000, "monster_1001", false), Spawn(1001, c.x, 0)));
        ASSERT_TRUE(hero);
        Steps(3);
        Cast(hero);
        Steps(80);
        ASSERT_EQ(Damages().size(), 1u);
        EXPECT_NEAR(Damages()[0], c.damage, 1);
        EndScenario();
    }
}

// The axe flies to its point, back to where it was thrown once and is removed there; what it hit on
// the way out it does not hit again.
TEST_F(BulletTest, TheAxeComesBackOnce) {
    Game::Hero* hero = Begun(Scene(Hero(1008), Standing(1001, 1000, "monster_1001", false), Spawn(1001, 0, 0)));
    ASSERT_TRUE(hero);
    Steps(3);
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return !Battle().AllBullets().empty(); }, 20));
    auto* axe = dynamic_cast<Game::BulletNormal*>(Battle().AllBullets()[0].get());
    ASSERT_TRUE(axe);
    const Vector3 start = axe->StartPos();
    float farthest = start.x;
    std::weak_ptr<Game::UnitBase> weak = axe->weak_from_this();
    ASSERT_TRUE(StepUntil([&] {
        if (auto a = weak.lock(); a && !a->IsDisposed()) farthest = std::max(farthest, a->Pos().x);
        return Battle().AllBullets().empty();
    }, 400));
    EXPECT_NEAR(farthest - start.x, 12, 0.2f);
    EXPECT_EQ(Damages().size(), 1u);  // out only
}

// A point bullet lobbed without a target lands, deals nothing and is gone.
TEST_F(BulletTest, APointBulletWithoutTargetLandsHarmlessly) {
    Game::SkillDef row = BulletRow(9520, 4, 1);
    AddSkill(row);
    Game::Hero* hero = Begun(Scene(Hero(9520), Standing(1001, 1000), Spawn(1001, 1, 0)));
    ASSERT_TRUE(hero);
    Steps(3);
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return !Battle().AllBullets().empty(); }, 20));
    ASSERT_TRUE(StepUntil([&] { return Battle().AllBullets().empty(); }, 60));
    EXPECT_TRUE(Damages().empty());
}

// A knock-back pushes a unit once per bullet however often the bullet hits it; a unit without
// behaviour is hit but not pushed.
TEST_F(BulletTest, KnockBackOncePerUnitAndNoneWithoutBehaviour) {
    Game::SkillDef row = BulletRow(9530, 1, 2);  // a circle hits the unit it is in again and again
    row.DamageRadius = 0.3f;
    row.AttrList = std::vector<Game::AttrListClass>{{"HitBackDistance", 0.5f}};
    AddSkill(row);
    for (bool behaviour : {true, false}) {
        SCOPED_TRACE(behaviour ? "with behaviour" : "without behaviour");
        Game::Hero* hero = Begun(Scene(Hero(9530, ", \"BulletThroughCount\": 3"),
                                       Standing(1001, 1000, "monster_1001", behaviour), Spawn(1001, 0, 0)));
        ASSERT_TRUE(hero);
        Steps(3);
        Game::Monster* monster = MonsterOf(1001);
        ASSERT_TRUE(monster);
        const Vector3 before = monster->Pos();
        Cast(hero);
        Steps(100);
        EXPECT_GE(Damages().size(), 2u);  // hit more than once
        const float pushed = Vector3::Distance(monster->Pos(), before);
        EXPECT_NEAR(pushed, behaviour ? 0.5f : 0.0f, 1e-3f);
        EndScenario();
    }
}

// Through the attack door a bullet deals 1.3 times the damage and pulses to 1.8 times its size at
// most every 0.4 s; through the double door it is copied once, 0.3 along z, and the copy is not
// copied again.
TEST_F(BulletTest, TheDoorsStrengthenAndCopyBullets) {
    struct Case {
        const char* name;
        int door;  // 0 none, 1 attack, 2 double
        int damage;
        int bullets;
    };
    const Case cases[] = {{"no door", 0, 10, 1}, {"attack door", 1, 13, 1}, {"double door", 2, 10, 2}};
    AddSkill(BulletRow(9540));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Hero* hero = Begun(Scene(Hero(9540), Standing(1001, 1000, "monster_1001", false), Spawn(1001, 0, 0.15f)));
        ASSERT_TRUE(hero);
        if (c.door == 1) Battle().SetAttackDoor(std::make_unique<StripDoor>(-4, -3));
        if (c.door == 2) Battle().SetDoubleDoor(std::make_unique<StripDoor>(-4, -3));
        Steps(3);
        Cast(hero);
        size_t most = 0;
        std::vector<Game::BulletData*> records;
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            most = std::max(most, Battle().AllBullets().size());
            const auto& live = Battle().AllBullets();
            if (live.size() == 2 && records.empty()) {
                const Game::BulletData* first = live[0]->GetBulletData();
                const Game::BulletData* copy = live[1]->GetBulletData();
                EXPECT_NEAR(copy->Pos.z - first->Pos.z, 0.3f, 1e-4f);
                EXPECT_NEAR(copy->TargetPos.z - first->TargetPos.z, 0.3f, 1e-4f);
                EXPECT_TRUE(first->HasEntryDoubleDoor);
                EXPECT_TRUE(copy->HasEntryDoubleDoor);
                records.push_back(live[1]->GetBulletData());
            }
        }
        EXPECT_EQ(most, static_cast<size_t>(c.bullets));
        ASSERT_FALSE(Damages().empty());
        EXPECT_EQ(Damages()[0], c.damage);
        EndScenario();
    }

    // A second inside the attack door: about three pulses.
    Game::SkillDef slow = BulletRow(9541);
    slow.BulletSpeed = 1;
    AddSkill(slow);
    Game::Hero* hero = Begun(Scene(Hero(9541)));
    ASSERT_TRUE(hero);
    Battle().SetAttackDoor(std::make_unique<StripDoor>(-6, 0));
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return !Battle().AllBullets().empty(); }, 20));
    Game::BulletBase* bullet = Battle().AllBullets()[0].get();
    int pulses = 0;
    bool up = false;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        const float s = bullet->UnitTransform->LocalScale().x;
        EXPECT_LE(s, 1.8f + 1e-4f);
        if (!up && s > 1.5f) ++pulses;
        up = s > 1.5f;
    }
    EXPECT_TRUE(bullet->HasEntryAttackDoor());
    EXPECT_GE(pulses, 2);
    EXPECT_LE(pulses, 3);
}

// A removal that comes twice removes once and starts one destroy effect, which goes after 2 s.
TEST_F(BulletTest, ARemovalTwiceIsOneRemoval) {
    Game::SkillDef row = BulletRow(9550);
    row.SkillConfigRes = std::vector<std::string>{"Skill_1011"};  // it has a destroy effect
    AddSkill(row);
    Game::Hero* hero = Begun(Scene(Hero(9550)));
    ASSERT_TRUE(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return !Battle().AllBullets().empty(); }, 20));
    Game::BulletBase* bullet = Battle().AllBullets()[0].get();
    const size_t effects = Battle().EffectCount();
    bullet->RemoveBullet();
    bullet->RemoveBullet();
    EXPECT_TRUE(Battle().AllBullets().empty());
    EXPECT_EQ(Battle().BulletDataCount(), 0u);
    EXPECT_EQ(Battle().EffectCount(), effects + 1);
    Steps(105);
    EXPECT_EQ(Battle().EffectCount(), effects);
}

// A removed bullet is parked with its node and model and serves the next bullet of its kind and
// model: its node takes the new uid's name and comes back active, its model stays hidden until the
// next step; the model's components are disabled once when parked and enabled once when shown
// (nothing in between).
TEST_F(BulletTest, ARemovedBulletServesTheNextOne) {
    AddSkill(BulletRow(9560));
    Game::Hero* hero = Begun(Scene(Hero(9560)));
    ASSERT_TRUE(hero);
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return !Battle().AllBullets().empty(); }, 20));
    Game::BulletBase* first = Battle().AllBullets()[0].get();
    ASSERT_TRUE(StepUntil([&] { return first->ModelObject && first->ModelObject->ActiveSelf(); }, 5));
    auto* counter = first->ModelObject->AddComponent<ActivityCounter>();
    ASSERT_EQ(counter->enables, 1);
    EXPECT_EQ(first->UnitTransform->gameObject()->Name(), "bullet_" + std::to_string(first->UnitData->UnitUid));
    const int64_t firstUid = first->UnitData->UnitUid;
    Steps(2);
    const float flownBefore = first->FlownTime();
    EXPECT_GT(flownBefore, 0.0f);
    first->RemoveBullet();
    EXPECT_FALSE(first->UnitTransform->gameObject()->ActiveSelf());
    EXPECT_EQ(counter->disables, 1);
    Step();
    Cast(hero);
    ASSERT_TRUE(StepUntil([&] { return !BulletsAfter(firstUid).empty(); }, 20));
    Game::BulletBase* next = BulletsAfter(firstUid)[0];
    ASSERT_EQ(next, first);
    EXPECT_TRUE(next->IsRevived());
    EXPECT_LT(next->FlownTime(), flownBefore);  // counted from its new start
    EXPECT_EQ(next->UnitTransform->gameObject()->Name(), "bullet_" + std::to_string(next->UnitData->UnitUid));
    EXPECT_TRUE(next->UnitTransform->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(next->ModelObject->ActiveSelf());
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(counter->disables, 1);
    Step();
    EXPECT_TRUE(next->ModelObject->ActiveInHierarchy());
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(counter->disables, 1);
}

}  // namespace
