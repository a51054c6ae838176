// The buff behaviours on fighters of a scenario: the common timing (trigger interval, duration,
// refresh), the freeze that needs a slow, the control status of a stun with an interval, poison
// rounding, and the walking speed after a slow.
#include <cmath>
#include <vector>

#include "Game/Behaviour/FighterBehaviourData.h"
#include "Game/Buff/BuffActionBase.h"
#include "Game/Buff/BuffFactory.h"
#include "Game/Buff/DamageBuffAction.h"
#include "Game/Config/BuffConfig.h"
#include "Game/support/FightFixture.h"

namespace {

using battletest::FightFixture;

// Records the battle time of every trigger.
class TimedBuff : public Game::BuffActionBase {
public:
    using BuffActionBase::BuffActionBase;
    void OnBuffTrigger() override { times->push_back(Game::BattleManager::Instance().GetBattleTime()); }
    std::vector<float>* times = nullptr;
};

class BuffActionTest : public FightFixture {
public:
    static Game::BuffDef Row(int32_t id, int32_t type, float interval, float duration, int32_t kind = 0,
                             std::string effect = "") {
        Game::BuffDef def;
        def.ID = id;
        def.Type = type;
        def.Kind = kind;
        def.TriggerRate = 1;
        def.UnitType = 1;
        def.Interval = interval;
        def.Duration = duration;
        def.Effect = std::move(effect);
        return def;
    }
    // A hero without behaviour and a standing monster kind 1001 with its tree (walking at `speed`).
    Game::Monster* Begun(float speed = 0, bool twoHeroes = false) {
        const std::string monster = R"("1001": {"model": "monster_1001", "behaviour": "MonsterBehaviour", "attrs": {"Hp": 100000, "Attack": 1, "MoveSpeed": )" +
                                    std::to_string(speed) + "}}";
        const std::string heroes = twoHeroes ? Hero(1001) + ", " + Hero(1001, "", 0, 102) : Hero(1001);
        if (!Begin(Scene(heroes, monster, Spawn(1001, 3, 0)))) return nullptr;
        StepUntil([] { return MonsterOf(1001) && MonsterOf(1001)->BehaviourData(); });
        hero = HeroAt(0);
        return MonsterOf(1001);
    }
    void Apply(int32_t id, Game::Monster* target) {
        Battle().AddBuff(hero->FighterData()->SkillDataList.at(0).get(), id, hero, target);
    }
    Game::Hero* hero = nullptr;
};

// Triggers come at every interval before the duration check of the step, an interval of 0
// triggers once, and a repeat hit restarts the duration without a second behaviour.
TEST_F(BuffActionTest, TriggersFollowTheIntervalAndARefreshExtendsTheDuration) {
    struct Case {
        const char* name;
        float interval, duration, refreshAt;
        std::vector<float> triggers;
        float endsAt;
    };
    const Case cases[] = {{"once and over", 0, 0, -1, {0.02f}, 0.02f},
                          {"four ticks", 0.5f, 2, -1, {0.5f, 1.0f, 1.5f, 2.0f}, 2.0f},
                          {"refreshed at 1 s", 0.5f, 2, 1, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, 3.0f}};
    int32_t id = 9500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Game::BuffConfig::AddRowForTests(Row(++id, 9, c.interval, c.duration)));
        std::vector<float> times;
        Game::BuffFactory::SetFactory([&](const auto&, const auto& a, const auto& f) {
            auto buff = std::make_shared<TimedBuff>(a, f);
            buff->times = &times;
            return buff;
        });
        Game::Monster* monster = Begun();
        ASSERT_TRUE(monster);
        const float start = Now();
        Apply(id, monster);
        float endedAt = -1;
        bool refreshed = false;
        for (int i = 0; i < 250 && endedAt < 0; ++i) {
            Steps(1);
            if (!refreshed && c.refreshAt >= 0 && Now() - start >= c.refreshAt - 1e-4f) {
                refreshed = true;
                Apply(id, monster);
                EXPECT_EQ(monster->BuffActionCount(), 1u);
            }
            if (monster->BuffActionCount() == 0) endedAt = Now() - start;
        }
        ASSERT_EQ(times.size(), c.triggers.size());
        for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - start, c.triggers[i], 0.025f) << i;
        EXPECT_NEAR(endedAt, c.endsAt, 0.025f);
        EXPECT_EQ(monster->FighterData()->GetBuff(id), nullptr);
        EndScenario();
    }
}

// A freeze holds only a unit that is slowed; its effect shows either way. A stun with an interval
// leaves no status behind when it ends.
TEST_F(BuffActionTest, AFreezeNeedsASlowAndControlStatusesEndWithTheirBuff) {
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(Row(9511, 3, 0, 2, 2)));                 // slow
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(Row(9512, 4, 0, 1, 0, "Buff_Frozen")));  // freeze
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(Row(9513, 2, 0.3f, 1)));                 // stun ticking
    for (bool slowed : {false, true}) {
        SCOPED_TRACE(slowed ? "slowed" : "not slowed");
        Game::Monster* monster = Begun();
        ASSERT_TRUE(monster);
        if (slowed) Apply(9511, monster);
        Apply(9512, monster);
        Steps(2);
        EXPECT_TRUE(monster->HasEffect("Buff_Frozen"));
        EXPECT_EQ(monster->BehaviourData()->HasControlStatus(), slowed);
        Steps(55);
        EXPECT_FALSE(monster->BehaviourData()->HasControlStatus());
        EXPECT_FALSE(monster->HasEffect("Buff_Frozen"));
        EndScenario();
    }
    Game::Monster* monster = Begun();
    ASSERT_TRUE(monster);
    Apply(9513, monster);
    for (int i = 0; i < 45; ++i) {
        Steps(1);
        EXPECT_LE(monster->BehaviourData()->ControlStatusDict.Size(), 1u);
    }
    EXPECT_TRUE(monster->BehaviourData()->HasControlStatus());
    Steps(10);
    EXPECT_EQ(monster->BuffActionCount(), 0u);
    EXPECT_FALSE(monster->BehaviourData()->HasControlStatus());
    EndScenario();

    // The stun of a hero that left the battle still ends (a second hero keeps the battle going).
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(Row(9514, 2, 0, 1)));
    monster = Begun(0, true);
    ASSERT_TRUE(monster);
    Apply(9514, monster);
    Steps(1);
    ASSERT_TRUE(monster->BehaviourData()->HasControlStatus());
    Battle().RemoveHero(hero->FighterData()->UnitUid);
    Steps(60);
    EXPECT_EQ(monster->BuffActionCount(), 0u);
    EXPECT_FALSE(monster->BehaviourData()->HasControlStatus());
}

TEST_F(BuffActionTest, PoisonGoesToTheNearestEvenAmountAndTicksHurt) {
    struct Case {
        int32_t damage;
        float p;
        int32_t expected;
    };
    for (const Case& c : {Case{3, 0.5f, 4}, Case{5, 0.5f, 8}, Case{4, 0, 4}, Case{2, 0.25f, 2}})
        EXPECT_EQ(Game::DamageBuffAction::PoisonDamage(c.damage, c.p), c.expected) << c.damage << " " << c.p;

    Game::BuffDef burn = Row(9521, 1, 0.5f, 1);
    burn.Damage = 1;
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(burn));
    Game::Monster* monster = Begun();
    ASSERT_TRUE(monster);
    auto skill = hero->FighterData()->SkillDataList.at(0);
    const int64_t before = skill->Data.CastDamage;
    Apply(9521, monster);
    Steps(60);
    EXPECT_EQ(Damages().size(), 2u);  // at 0.5 and 1.0 s
    EXPECT_EQ(LostHp(monster), Damages()[0] + Damages()[1]);
    EXPECT_EQ(skill->Data.CastDamage - before, LostHp(monster));
}

// The walk reads the move speed on demand: a slow halves it while it lasts and it comes back
// when the buff ends.
TEST_F(BuffActionTest, TheWalkingSpeedComesBackWhenASlowEnds) {
    Game::BuffDef slow = Row(9531, 3, 0, 1, 2);
    slow.AttrList = std::vector<Game::AttrListClass>{{"MoveSpeedRate", -0.5f}};
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(slow));
    Game::Monster* monster = Begun(1);
    ASSERT_TRUE(monster);
    auto walked = [&](int steps) {
        const float x = monster->Pos().x;
        Steps(steps);
        return x - monster->Pos().x;
    };
    const float normal = walked(10);
    ASSERT_GT(normal, 0.1f);
    Apply(9531, monster);
    Steps(1);
    EXPECT_NEAR(walked(10), normal * 0.5f, 0.01f);
    Steps(50);
    EXPECT_EQ(monster->BuffActionCount(), 0u);
    EXPECT_NEAR(walked(10), normal, 0.01f);
}

}  // namespace
