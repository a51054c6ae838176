// The bullet casts through the harness: a hero with the sample skill wins a wave, one without
// skills never fires; the volley train's timing and animation replays; the salvo and fan geometry
// and the cap of stacked volley sizes; the replacement attack; follow-up volleys that end with their
// cast or attacker.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Bullet/BulletData.h"
#include "Game/Bullet/BulletNormal.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Game/Skill/BulletSkillActionBase.h"
#include "Game/Skill/SkillFactory.h"
#include "Game/support/FightFixture.h"
#include "engine/Animation/SkeletonAnimation.h"

namespace {

using battletest::FightFixture;
using engine::Vector3;

class BulletSkillActionTest : public FightFixture {
public:
    Game::Hero* Begun(const std::string& scene) {
        if (!Begin(scene)) return nullptr;
        return HeroAt(0);
    }
    // The birth points of the bullets made after `uid`, relative to `from`.
    static std::vector<Vector3> Births(int64_t uid, Vector3 from) {
        std::vector<Vector3> out;
        for (Game::BulletBase* b : BulletsAfter(uid)) out.push_back(b->GetBulletData()->Pos - from);
        return out;
    }
};

// The sample skill kills the wave that walks down its lane and the harness declares the victory;
// a hero without skills casts nothing and the monster walks on.
TEST_F(BulletSkillActionTest, TheSampleSkillWinsAWaveAndNoSkillNeverFires) {
    const std::string monster =
        R"("1001": {"model": "monster_1001", "behaviour": "MonsterBehaviour", "attrs": {"Hp": 30, "Attack": 1, "MoveSpeed": 0.5}})";
    const std::string wave = R"(, "waves": [{"members": [1001, 1001]}])";
    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour", "skills": [[1001, 0]],
                              "attrs": {"Attack": 12, "Hp": 1000}})",
                            monster, "", wave)));
    while (!harness->Finished()) harness->Step();
    EXPECT_EQ(harness->GetOutcome(), battlesim::BattleHarness::Outcome::Victory);
    EXPECT_GE(Damages().size(), 3u);
    EndScenario();

    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour", "skills": [],
                              "attrs": {"Attack": 12, "Hp": 1000}})",
                            monster, "", wave)));
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        ASSERT_TRUE(Battle().AllBullets().empty());
    }
    EXPECT_EQ(harness->GetOutcome(), battlesim::BattleHarness::Outcome::Running);
    EXPECT_TRUE(Damages().empty());
}

// A train fires its first volley after the burst time, then one every damage interval until the
// damage count (a count of 0 still fires one); from the second volley on the attacker replays its
// attack animation at a time scale of the count.
TEST_F(BulletSkillActionTest, VolleysFollowTheBurstAndTheInterval) {
    struct Case {
        const char* name;
        float burst, interval;
        int32_t count;
        std::vector<float> volleys;
    };
    const Case cases[] = {{"three volleys", 0.3f, 0.2f, 3, {0.3f, 0.5f, 0.7f}},
                          {"count 0 fires one", 0.3f, 0.2f, 0, {0.3f}},
                          {"no burst", 0, 0.1f, 2, {0.02f, 0.12f}}};
    int32_t id = 9400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::SkillDef row = BulletRow(++id);
        row.BurstTime = c.burst;
        row.DamageTime = c.interval;
        row.DamageCount = c.count;
        AddSkill(row);
        Game::Hero* hero = Begun(Scene(Hero(id)));
        ASSERT_TRUE(hero);
        auto* skeleton = hero->ModelObject->GetComponentInChildren<engine::SkeletonAnimation>(true);
        ASSERT_TRUE(skeleton);
        const float start = Now();
        auto action = Cast(hero);
        ASSERT_TRUE(action);
        std::vector<float> volleys, scales;
        int64_t uid = Battle().LastUid();
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            if (Battle().LastUid() == uid) continue;
            uid = Battle().LastUid();
            volleys.push_back(Now() - start);
            scales.push_back(skeleton->TimeScale());
        }
        ASSERT_EQ(volleys.size(), c.volleys.size());
        for (size_t i = 0; i < volleys.size(); ++i) {
            EXPECT_NEAR(volleys[i], c.volleys[i], 0.021f) << i;
            if (i > 0) {
                EXPECT_EQ(scales[i], static_cast<float>(c.count)) << i;
            }
        }
        EndScenario();
    }
}

// The parallel bullets of a normal volley sit (i - m) x 0.3 along the attacker's side; a
// fractional count makes one more; stacked salvo bonuses are capped at 20 bullets; the salvo
// spaces by BulletSpace across the line to its target; the scatter fan turns by FanAngle.
TEST_F(BulletSkillActionTest, VolleyGeometryAndTheCapOfStackedBonuses) {
    struct Case {
        const char* name;
        int32_t bulletType;
        const char* attrs;  // the hero's (the attacker's attributes count for the skill)
        bool target;
        std::vector<float> offsets;  // along the side (normal, salvo) or fan angles (scatter)
    };
    const Case cases[] = {
        {"one bullet", 1, "", false, {0}},
        {"three 0.3 apart", 1, ", \"BulletSalvoNum\": 2", false, {-0.3f, 0, 0.3f}},
        {"a fraction makes one more", 1, ", \"BulletSalvoNum\": 1.5", false, {-0.225f, 0.075f, 0.375f}},
        {"stacked bonuses are capped", 1, ", \"BulletSalvoNum\": 1000", false, std::vector<float>(20, 0)},
        {"salvo across the line", 2, ", \"BulletSalvoNum\": 1", true, {-0.25f, 0.25f}},
        {"scatter fan", 3, ", \"BulletScatterNum\": 2, \"FanAngle\": 10", false, {-10, 0, 10}},
    };
    int32_t id = 9410;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::SkillDef row = BulletRow(++id, c.bulletType);
        row.AttrList = std::vector<Game::AttrListClass>{{"BulletSpace", 0.5f}};  // the salvo's own spacing
        AddSkill(row);
        Game::Hero* hero = Begun(Scene(Hero(id, c.attrs), Standing(1001, 1000), Spawn(1001, 3, 0)));
        ASSERT_TRUE(hero);
        Steps(3);
        Game::Monster* monster = MonsterOf(1001);
        ASSERT_TRUE(monster);
        const Vector3 p = hero->GetAttackPoint();
        const int64_t uid = Battle().LastUid();
        Cast(hero, c.target ? Shared(monster) : nullptr, c.target ? monster->Pos() : Vector3::Zero());
        Steps(6);  // the burst, 0.1 s
        std::vector<Game::BulletBase*> bullets = BulletsAfter(uid);
        ASSERT_EQ(bullets.size(), c.offsets.size());
        if (c.offsets.size() == 20) {
            EndScenario();
            continue;
        }
        std::vector<float> got;
        for (Game::BulletBase* b : bullets) {
            const Game::BulletData* d = b->GetBulletData();
            if (c.bulletType == 3) {
                const Vector3 dir = (d->TargetPos - d->Pos).Normalized();
                got.push_back(std::atan2(-dir.z, dir.x) * engine::kRad2Deg);
                EXPECT_NEAR(Vector3::Distance(d->TargetPos, d->Pos), 12, 1e-3f);  // straight ahead, 12 long
            } else if (c.target) {
                // Across the line to the target (+x): the side is +z.
                got.push_back(d->Pos.z - p.z);
                EXPECT_NEAR(d->TargetPos.z - monster->Pos().z, d->Pos.z - p.z, 1e-4f);
            } else {
                // The side of an unturned hero is -x; its aim is 12 ahead of the attack point.
                got.push_back(-(d->Pos.x - p.x));
                EXPECT_NEAR(d->TargetPos.x - d->Pos.x, 12, 1e-4f);
            }
        }
        std::sort(got.begin(), got.end());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.offsets[i], 1e-3f) << i;
        EndScenario();
    }
}

// With ReplaceAttackNum 1 every cast counts; the one that brings the count to a multiple of 3 is
// replaced by a cast with the first resource and ReplaceSkinAttackRate more attack rate: the
// replaced action ends inside Start and is not kept, shows no skill effect, and the replacement
// counts too, so the next replaced cast is two later.
TEST_F(BulletSkillActionTest, TheReplacementAttackEndsItsActionInsideStart) {
    Game::SkillDef row = BulletRow(9420);
    row.SkillConfigRes = std::vector<std::string>{"Skill_1016", "Skill_1002_b"};  // _b shows a skill effect
    row.SkillTime = 0.05f;
    row.AttrList = std::vector<Game::AttrListClass>{{"ReplaceAttackNum", 1}, {"ReplaceSkinAttackRate", 1}};
    AddSkill(row);
    Game::Hero* hero = Begun(Scene(Hero(9420, "", 1)));
    ASSERT_TRUE(hero);
    const auto& skill = hero->FighterData()->SkillDataList.at(0);
    const std::vector<bool> replaced = {false, false, true, false, true, false};
    for (size_t i = 0; i < replaced.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const size_t effects = Battle().EffectCount();
        auto action = Cast(hero);
        ASSERT_EQ(hero->SkillActionCount(), 1u);
        if (replaced[i]) {
            EXPECT_EQ(action, nullptr);  // the cast ended inside its Start
            EXPECT_EQ(Battle().EffectCount(), effects);  // and showed nothing
        } else {
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->SkillData, skill);
            EXPECT_EQ(Battle().EffectCount(), effects + 1);
        }
        Steps(5);  // each cast ends after 0.05 s
        EXPECT_EQ(hero->SkillActionCount(), 0u);
    }
}

// A double volley follows 100 ms after its volley (skill 1004: after the damage interval); skill
// 1005's frenzy fires five more, 100 ms apart, while CornFrenzy is on and the hero's battle age
// modulo 7 is above 5. Follow-ups are dropped when their cast ends or their attacker dies.
TEST_F(BulletSkillActionTest, FollowUpVolleysEndWithTheirCastOrAttacker) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t bulletType;
        float interval;
        const char* heroAttrs;
        size_t endAfter;  // volleys after which the test ends the cast (or kills the attacker); 0 never
        bool kill;
        std::vector<float> gaps;  // between the volleys seen
        int doubleEffects;
    };
    const Case cases[] = {
        {"double after 100 ms", 9430, 2, 0, "", 0, false, {0.1f}, 1},
        {"1004 waits its interval", 1004, 2, 0.26f, ", \"DamageCount\": -1", 0, false, {0.26f}, 1},
        {"the cast ends", 9431, 2, 0, "", 1, false, {}, 0},
        {"the attacker dies", 9432, 2, 0, "", 1, true, {}, 0},
        {"the frenzy", 1005, 1, 0, ", \"CornFrenzy\": 1", 0, false, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 0},
        {"a frenzy cut short", 1005, 1, 0, ", \"CornFrenzy\": 1", 3, false, {0.1f, 0.1f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::SkillDef row = BulletRow(c.id, c.bulletType);
        row.DamageTime = c.interval;
        row.AttrList = std::vector<Game::AttrListClass>{{"AttackDoubleRate", 1}};
        if (c.id == 1005) row.AttrList->clear();  // the frenzy goes without a double volley anyway
        if (c.id != 1004 && !Game::SkillConfig::Get(c.id)) AddSkill(row);
        Game::Hero* hero = Begun(Scene(Hero(c.id, c.heroAttrs)));
        ASSERT_TRUE(hero);
        if (c.id == 1004) {
            // The content row fires two volleys; the test's attacker takes one off (-1).
            Game::SkillAttributesManager::Instance().AddSkillAttribute(1004, Game::AttributeType::AttackDoubleRate, 1);
            hero->FighterData()->SkillDataList[0]->DamageTime = c.interval;
        }
        if (c.id == 1005) {
            ASSERT_TRUE(StepUntil([&] { return std::fmod(Now(), 7.0f) > 5.1f; }, 400));
        }
        ASSERT_TRUE(Cast(hero));
        std::vector<float> volleys;
        int64_t uid = Battle().LastUid();
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            if (Battle().LastUid() == uid) continue;
            uid = Battle().LastUid();
            volleys.push_back(Now());
            if (volleys.size() != c.endAfter) continue;
            if (c.kill)
                hero->FighterData()->DecCurHp(1000000);
            else
                hero->RemoveAllSkill();
        }
        ASSERT_EQ(volleys.size(), c.gaps.size() + 1);
        for (size_t i = 0; i < c.gaps.size(); ++i) EXPECT_NEAR(volleys[i + 1] - volleys[i], c.gaps[i], 0.021f) << i;
        EXPECT_EQ(CountOf("attack-double-effect"), c.doubleEffects);
        EndScenario();
    }
}

}  // namespace

namespace {

// The bullets of a salvo take their attacker's jump and pierce counts as they stand when their
// volley is fired: all of one volley alike, and a change between two volleys reaches the second.
TEST_F(BulletSkillActionTest, EachVolleyTakesTheCountsOfItsMoment) {
    Game::SkillDef row = BulletRow(9480, 2);
    row.DamageCount = 2;
    row.DamageTime = 0.2f;
    AddSkill(row);
    Game::Hero* hero = Begun(Scene(Hero(9480, ", \"BulletSalvoNum\": 2, \"BulletJumpNum\": 2, \"BulletThroughCount\": 1.5")));
    ASSERT_TRUE(hero);
    int64_t uid = Battle().LastUid();
    auto action = Cast(hero);
    ASSERT_TRUE(action);
    struct Counts {
        int32_t jumps, pierces;
        bool operator==(const Counts&) const = default;
    };
    std::vector<std::vector<Counts>> volleys;
    for (int i = 0; i < 60 && volleys.size() < 2; ++i) {
        Steps(1);
        if (Battle().LastUid() == uid) continue;
        std::vector<Counts> volley;
        for (Game::BulletBase* b : BulletsAfter(uid)) {
            auto* normal = dynamic_cast<Game::BulletNormal*>(b);
            ASSERT_TRUE(normal);
            volley.push_back({normal->JumpsLeft(), normal->PiercesLeft()});
        }
        uid = Battle().LastUid();
        volleys.push_back(volley);
        // Between the volleys: one more jump, one pierce less.
        Battle().AddHeroAttribute(101, Game::AttributeType::BulletJumpNum, 1);
        Battle().AddHeroAttribute(101, Game::AttributeType::BulletThroughCount, -1);
    }
    ASSERT_EQ(volleys.size(), 2u);
    EXPECT_EQ(volleys[0], std::vector<Counts>(3, Counts{2, 1}));
    EXPECT_EQ(volleys[1], std::vector<Counts>(3, Counts{3, 0}));
    // A bullet of the skill born on its own afterwards reads the counts afresh.
    const Vector3 from = hero->GetAttackPoint();
    Battle().AddBullet(hero->FighterData()->SkillDataList.at(0), Shared(hero), from, nullptr, from + Vector3(12, 0, 0));
    Steps(1);
    const std::vector<Game::BulletBase*> alone = BulletsAfter(uid);
    ASSERT_EQ(alone.size(), 1u);
    auto* normal = dynamic_cast<Game::BulletNormal*>(alone[0]);
    ASSERT_TRUE(normal);
    EXPECT_EQ((Counts{normal->JumpsLeft(), normal->PiercesLeft()}), (Counts{4, 0}));
    EndScenario();
}

}  // namespace
