// The shared record and the control tasks through the harness: stun and knock-back take over from
// the walk, which goes on where it was; cool-downs queue skills in order and follow the rapid-fire
// factor; the content's trees load, a missing one leaves its fighter without behaviour.
#include "Game/Behaviour/FighterBehaviourData.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Game/Skill/SkillFactory.h"
#include "Game/support/RecordingAction.h"
#include "Game/support/ScenarioFixture.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/BehaviourTree/BehaviourTreeAsset.h"
#include "support/LogCapture.h"

namespace {

using Game::FighterBehaviourData;
using engine::Vector3;

const std::string kHero = R"({"cfgId": 101, "model": "hero_1001", "attrs": {"Hp": 1000}})";

std::string Scene(const std::string& heroes, const std::string& actions, const std::string& behaviour = "MonsterBehaviour") {
    return R"({"seed": 1, "maxSeconds": 60, "removeDead": false, "heroes": [)" + heroes +
           R"(], "monsters": {"1001": {"model": "monster_1003", "behaviour": ")" + behaviour +
           R"(", "moveType": 2, "moveHeight": 0.5, "attrs": {"Hp": 1000, "MoveSpeed": 1}}}, "actions": [)" + actions + "]}";
}

const std::string kSpawn = R"({"at": 0.02, "do": "spawn", "monster": 1001, "x": 4, "z": 4})";

class BehaviourDataTest : public battletest::ScenarioFixture {
public:
    Game::Monster* Walking() {
        Game::Monster* m = nullptr;
        EXPECT_TRUE(StepUntil([&] { return (m = MonsterOf(1001)) && m->Pos().x < 3.9f; }));
        return m;
    }
};

TEST_F(BehaviourDataTest, AStunHoldsTheWalkAndItsAnimationUntilEveryControlIsGone) {
    ASSERT_TRUE(Begin(Scene(kHero, kSpawn)));
    Game::Monster* m = Walking();
    FighterBehaviourData* data = m->BehaviourData();
    const int32_t stun = data->AddStatus(FighterBehaviourData::FighterStatus::Vertigo);
    const int32_t freeze = data->AddStatus(FighterBehaviourData::FighterStatus::Frozen);
    EXPECT_EQ(stun, 1);
    EXPECT_EQ(freeze, 2);
    Steps(2);
    const float x = m->Pos().x;
    auto* skeleton = m->ModelObject->GetComponentInChildren<engine::SkeletonAnimation>(true);
    Steps(20);
    EXPECT_EQ(m->Pos().x, x);
    EXPECT_EQ(skeleton->TimeScale(), 0);
    data->RemoveStatus(stun);
    Steps(5);
    EXPECT_EQ(m->Pos().x, x);  // still frozen
    data->RemoveStatus(freeze);
    Steps(5);
    EXPECT_LT(m->Pos().x, x);
    EXPECT_GT(skeleton->TimeScale(), 0);
    EXPECT_FALSE(data->MovePosList.empty());  // it walks on towards the same end
}

// A knock-back of 0.5 s moves the monster by its displacement in even steps (a = 1 - 2t of the time
// t left), then the walk goes on.
// The answer follows the statuses through any order of adds and removes, also removes of ids
// that are unknown or already gone, and statuses that are not a control effect.
TEST(FighterBehaviourDataStatus, TheControlAnswerFollowsAddsAndRemoves) {
    using S = FighterBehaviourData::FighterStatus;
    const S other = static_cast<S>(7);  // not a stun nor a freeze
    struct Op {
        bool add;
        S status;   // for an add
        int32_t id;  // for a remove
        bool expected;
    };
    const std::vector<std::vector<Op>> cases = {
        {{true, S::Vertigo, 0, true}, {false, {}, 1, false}, {false, {}, 1, false}},
        {{true, S::Frozen, 0, true}, {true, S::Vertigo, 0, true}, {false, {}, 2, true}, {false, {}, 1, false}},
        {{true, other, 0, false}, {true, S::Frozen, 0, true}, {false, {}, 2, false}, {false, {}, 1, false}},
        {{false, {}, 5, false}, {true, S::Vertigo, 0, true}, {false, {}, 0, true}, {false, {}, -1, true}},
        {{true, S::Frozen, 0, true}, {false, {}, 1, false}, {true, S::Frozen, 0, true}, {false, {}, 1, true}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        FighterBehaviourData data;
        for (size_t i = 0; i < cases[c].size(); ++i) {
            const Op& op = cases[c][i];
            if (op.add)
                data.AddStatus(op.status);
            else
                data.RemoveStatus(op.id);
            EXPECT_EQ(data.HasControlStatus(), op.expected) << "case " << c << ", op " << i;
        }
    }
}

TEST_F(BehaviourDataTest, AKnockBackPushesTheMonsterAndTheWalkGoesOn) {
    ASSERT_TRUE(Begin(Scene(kHero, kSpawn)));
    Game::Monster* m = Walking();
    Steps(1);
    m->BehaviourData()->HitBack(Vector3(1, 0, 0), 0.5f, false);
    Steps(1);  // the push takes over: its first step leaves the monster where it was
    const float x = m->Pos().x;
    Steps(12);
    EXPECT_NEAR(m->Pos().x, x + 0.48f, 1e-4f);
    Steps(13);
    EXPECT_NEAR(m->Pos().x, x + 1, 1e-4f);
    Steps(10);
    EXPECT_LT(m->Pos().x, x + 1);
    EXPECT_EQ(m->BehaviourData()->HitBackVec, Vector3::Zero());
}

TEST_F(BehaviourDataTest, CoolDownsQueueSkillsInOrderAtTheRapidFireFactor) {
    std::vector<int32_t> cast;
    Game::SkillFactory::SetFactory([&](const std::shared_ptr<Game::SkillData>& skill) {
        cast.push_back(skill->Id());
        return std::make_shared<battletest::RecordingAction>(skill);
    });
    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "hero_1001", "behaviour": "HeroBehaviour",
                                "skills": [[1001, 0], [1006, 0]], "attrs": {"Hp": 1000}})",
                            "")));
    Battle().HeroRapidFire = 2;
    Steps(30);  // 1 s of cool-down at twice the speed is 0.5 s
    ASSERT_EQ(cast.size(), 1u);
    EXPECT_EQ(cast[0], 1001);
    EXPECT_EQ(HeroAt(0)->BehaviourData()->CastSkillList.size(), 2u);  // both ready, in skill order
    Battle().HeroRapidFire = 1;
    Steps(30);
    ASSERT_EQ(cast.size(), 2u);
    EXPECT_EQ(cast[1], 1006);
}

TEST_F(BehaviourDataTest, TheContentsTreesLoadAndAMissingOneLeavesTheFighterWithout) {
    namespace fs = std::filesystem;
    int trees = 0;
    for (const auto& file : fs::directory_iterator(fs::path(LB_SOURCE_DIR) / "content" / "battle" / "Behaviour")) {
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(engine::bt::BehaviourTreeAsset::Parse(text.str(), file.path().filename().string()), nullptr)
            << file.path();
        ++trees;
    }
    EXPECT_EQ(trees, 4);

    testsupport::LogCapture log;
    ASSERT_TRUE(Begin(Scene(kHero, kSpawn, "NoSuchBehaviour")));
    Steps(5);
    Game::Monster* m = MonsterOf(1001);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->BehaviourTree()->Asset(), nullptr);
    EXPECT_EQ(log.CountErrors("no behaviour tree at Behaviour/NoSuchBehaviour.asset"), 1);
    EXPECT_EQ(m->Pos().x, 4.0f);  // it stands
}

}  // namespace
