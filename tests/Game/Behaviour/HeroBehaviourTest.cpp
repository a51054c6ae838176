// Heroes through the harness: the role hero searches, turns to, follows and casts at its target;
// ordinary heroes cast straight ahead without one, on their cool-down, at the speed of the
// animation they really play; the cool-down ring and the merge hints cope with what is missing.
#include <cmath>
#include <memory>
#include <vector>

#include "Game/Behaviour/FighterBehaviourData.h"
#include "Game/Config/SkillConfig.h"
#include "Game/Skill/SkillFactory.h"
#include "Game/support/RecordingAction.h"
#include "Game/support/ScenarioFixture.h"
#include "engine/Rendering/SpriteRenderer.h"
#include "engine/Routines/Routines.h"
#include "support/LogCapture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

struct Cast {
    float at;
    std::shared_ptr<battletest::RecordingAction> action;
};

class HeroBehaviourTest : public battletest::ScenarioFixture {
public:
    void SetUp() override {
        ScenarioFixture::SetUp();
        Game::SkillFactory::SetFactory([this](const std::shared_ptr<Game::SkillData>& skill) {
            auto action = std::make_shared<battletest::RecordingAction>(skill);
            casts.push_back({Now(), action});
            return action;
        });
    }
    static float Yaw(Quaternion q) { return q.EulerAngles().y; }
    static float YawTowards(Game::FighterUnit* from, Game::FighterUnit* to) {
        return Yaw(Quaternion::LookRotation(to->Pos() - from->Pos()));
    }

    std::vector<Cast> casts;
};

const std::string kMonster =
    R"("1001": {"model": "monster_1001", "behaviour": "MonsterBehaviour", "attrs": {"Hp": 1000, "MoveSpeed": 1}})";

std::string Scene(const std::string& heroes, const std::string& actions) {
    return R"({"seed": 1, "maxSeconds": 60, "removeDead": false, "heroes": [)" + heroes + R"(], "monsters": {)" + kMonster +
           R"(}, "actions": [)" + actions + "]}";
}

// The role hero finds the monster in range, turns its weapon to it, follows it as it walks and
// casts at it (aimed 5 units beyond); when the target is gone it turns back to rest one battle
// second later.
TEST_F(HeroBehaviourTest, TheRoleHeroFindsTurnsToAndFollowsItsTarget) {
    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 2001, "model": "hero_2001", "behaviour": "RoleBehaviour", "needRot": true,
                                "skills": [[1001, 0]], "attrs": {"Hp": 1000, "AttackRange": 30}})",
                            R"({"at": 0.02, "do": "spawn", "monster": 1001, "x": 3, "z": 4})")));
    Game::Hero* role = HeroAt(0);
    ASSERT_TRUE(StepUntil([&] { return role->BehaviourData() && role->BehaviourData()->GetTarget(); }, 20));
    Game::Monster* monster = MonsterOf(1001);
    EXPECT_EQ(role->BehaviourData()->GetTarget(), monster);
    Steps(2);
    EXPECT_NEAR(Yaw(role->Rotation()), YawTowards(role, monster), 0.5f);
    Steps(25);
    EXPECT_NEAR(Yaw(role->Rotation()), YawTowards(role, monster), 0.5f);  // it follows the walk
    ASSERT_TRUE(StepUntil([&] { return !casts.empty(); }, 60));
    EXPECT_EQ(casts[0].action->Target.lock().get(), monster);
    const Vector3 dir = (monster->Pos() - role->GetAttackPoint()).Normalized();
    EXPECT_LT(Vector3::Distance(casts[0].action->TargetPos, monster->Pos() + dir * 5), 0.03f);  // it walked a step since

    Battle().RemoveMonster(monster->FighterData()->UnitUid, false);
    Steps(45);
    EXPECT_EQ(role->BehaviourData()->GetTarget(), nullptr);
    EXPECT_NE(role->Rotation(), Quaternion::Identity());  // not yet
    Steps(10);
    EXPECT_EQ(role->Rotation(), Quaternion::Identity());
}

// Ordinary heroes never look for a target: they cast straight ahead 1 s after they start and then
// once per cool-down (skill 1001: 1.2 s), whatever monsters there are.
TEST_F(HeroBehaviourTest, OrdinaryHeroesCastWithoutATarget) {
    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour", "skills": [[1001, 0]],
                                "attrs": {"Hp": 1000, "AttackRange": 30}})",
                            R"({"at": 0.02, "do": "spawn", "monster": 1001, "x": 3, "z": 0})")));
    Steps(200);  // 4 s
    // The tree starts a frame after the hero (its asset loads), and a ready skill interrupts the
    // idling at the next tick: a cast comes at most three steps after its second.
    ASSERT_EQ(casts.size(), 3u);
    EXPECT_GE(casts[0].at, 1.0f);
    EXPECT_LE(casts[0].at, 1.07f);
    for (size_t i = 0; i < casts.size(); ++i) {
        if (i > 0) {
            EXPECT_NEAR(casts[i].at - casts[i - 1].at, 1.22f, 0.021f) << i;
        }
        EXPECT_EQ(casts[i].action->Target.lock(), nullptr);
        EXPECT_EQ(casts[i].action->TargetPos, Vector3::Zero());
    }
    EXPECT_EQ(HeroAt(0)->BehaviourData()->GetTarget(), nullptr);
}

// The attack animation is sped up to fit into the cool-down: by the duration of the animation the
// hero plays (its skin's), not of the plain "attack".
TEST_F(HeroBehaviourTest, TheAttackSpeedFollowsTheAnimationTheHeroPlays) {
    // Skill 1006: cool-down 0.8 s. attack_1 lasts 0.8 s (0.88 / 0.8 = 1.1), attack_2 0.6 s (below 1:
    // never slowed down); the plain "attack" lasts 0.8 s.
    struct Case {
        int skin;
        float scale;
    };
    for (const Case& c : {Case{1, 1.1f}, Case{2, 1.0f}}) {
        SCOPED_TRACE(c.skin);
        ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour", "skills": [[1006, 0]],
                                    "skin": )" + std::to_string(c.skin) + R"(, "attrs": {"Hp": 1000}})",
                                "")));
        ASSERT_TRUE(StepUntil([&] { return !casts.empty(); }, 60));
        EXPECT_FLOAT_EQ(HeroAt(0)->AttackTimeScale(), c.scale);
        EndScenario();
        casts.clear();
    }
}

// The ring shows the first skill's cool-down; a missing ring model leaves the hero without a ring,
// a zero cool-down casts at most once a step and shows a full ring, and a hero disposed while it
// waits for its weapon to show the merge arrow ends the wait.
TEST_F(HeroBehaviourTest, TheRingAndTheMergeHintsCopeWithWhatIsMissing) {
    const std::string hero = R"({"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour", "skills": [[1001, 0]],
                                 "attrs": {"Hp": 1000}})";
    // First, while the ring's template was never built in this process.
    battlesim::BattleHarness::Loader()->FailPath("Model/skillCd.prefab");
    {
        testsupport::LogCapture log;
        ASSERT_TRUE(Begin(Scene(hero, "")));
        Steps(5);
        EXPECT_EQ(HeroAt(0)->SkillCdRing(), nullptr);
        EXPECT_EQ(log.CountContaining("no cool-down ring model"), 1);
        Steps(60);  // it casts all the same
        EXPECT_EQ(casts.size(), 1u);
        harness->End();
        harness.reset();
    }
    battlesim::BattleHarness::Loader()->ClearOverrides();

    ASSERT_TRUE(Begin(Scene(hero, "")));
    Steps(25);
    engine::SpriteRenderer* progress = HeroAt(0)->SkillCdRing()
                                           ? HeroAt(0)->SkillCdRing()->GetComponentInChildren<engine::SpriteRenderer>(true)
                                           : nullptr;
    ASSERT_NE(progress, nullptr);
    const Game::FighterDataBase* record = HeroAt(0)->FighterData();
    const float remaining = *HeroAt(0)->BehaviourData()->SkillDataCdDict.Find(record->SkillDataList[0].get());
    EXPECT_GT(remaining, 0.4f);
    EXPECT_LT(remaining, 0.6f);
    // The hero steps before the trees tick: the ring shows the cool-down of the step before.
    EXPECT_NEAR(progress->Material()->GetFloat("_FillAmount"), 1 - (remaining + 0.02f) / 1.2f, 1e-4f);
    harness->End();
    harness.reset();
    casts.clear();

    Game::SkillDef instant;
    instant.ID = 9301;
    instant.SkillType = 1;
    instant.BulletType = 1;
    instant.SkillConfigRes = std::vector<std::string>{"Skill_1001"};
    ASSERT_TRUE(Game::SkillConfig::AddRowForTests(instant));
    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour", "skills": [[9301, 0]],
                                "attrs": {"Hp": 1000}})",
                            "")));
    Steps(100);
    // Without a cool-down the attack animation (0.8 s) paces the casts.
    EXPECT_GE(casts.size(), 2u);
    EXPECT_LE(casts.size(), 3u);
    progress = HeroAt(0)->SkillCdRing()->GetComponentInChildren<engine::SpriteRenderer>(true);
    EXPECT_FLOAT_EQ(progress->Material()->GetFloat("_FillAmount"), 1);
    harness->End();
    harness.reset();

    ASSERT_TRUE(battlesim::BattleHarness::Loader()->AddTemplate(
        "Hero/unarmed.prefab", R"({"name": "unarmed", "children": [{"name": "Collider", "components": ["BoxCollider"]}]})"));
    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "unarmed", "attrs": {"Hp": 1000}})", "")));
    Game::Hero* unarmed = HeroAt(0);
    ASSERT_NE(unarmed, nullptr);
    unarmed->SetMergeArrowEffectActive(true);
    Steps(3);
    EXPECT_EQ(unarmed->Scope().Count(), 1u);  // still waiting for a weapon
    Battle().RemoveHero(unarmed->FighterData()->UnitUid);
    EXPECT_EQ(unarmed->Scope().Count(), 0u);  // the wait went with the hero (kept until the next step)
}

}  // namespace
