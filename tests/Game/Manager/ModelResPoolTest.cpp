#include "Game/Manager/ModelResPool.h"

#include "BaseLib/ResLoader/ResourceManager.h"
#include "Game/Config/SkillConfig.h"
#include "Game/Manager/SkillResConfigPool.h"
#include "Game/support/BattleFixture.h"

namespace {

class ModelResPoolTest : public battletest::BattleFixture {};

TEST_F(ModelResPoolTest, KeepsElevenPerPathAndReleasesThemAll) {
    InitBattle();
    const std::string path = "Monster/monster_1001.prefab";
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 12; ++i) {
        engine::Task<engine::GameObject*> t = Game::ModelResPool::ConstructObject(path);
        RunUntil([&] { return t.IsDone(); });
        ASSERT_NE(t.Result(), nullptr);
        made.push_back(t.Result());
    }
    for (auto* go : made) Game::ModelResPool::CollectObject(path, go);
    EXPECT_EQ(Game::ModelResPool::PooledCount(path), 11u);  // the twelfth went back to the resource manager
    EXPECT_FALSE(made[0]->ActiveSelf());
    EXPECT_EQ(made[0]->transform()->Parent(), Game::ModelResPool::BattleResPoolRoot());
    engine::Task<engine::GameObject*> again = Game::ModelResPool::ConstructObject(path);
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(again.Result(), made[0]);  // oldest first, unchanged
    Game::ModelResPool::CollectObject(path, again.Result());
    Game::ModelResPool::CollectObject(path, nullptr);
    Game::ModelResPool::ReleaseBattleRes();
    EXPECT_EQ(Game::ModelResPool::PooledCount(), 0u);
    engine::Task<engine::GameObject*> fresh = Game::ModelResPool::ConstructObject(path);
    RunUntil([&] { return fresh.IsDone(); });
    EXPECT_NE(fresh.Result(), nullptr);
}

TEST_F(ModelResPoolTest, SkillRecordsLoadOnceByName) {
    // The start-up loaded every record the table names, each name once (no row repeats a name,
    // but every row is walked).
    const size_t records = Game::SkillResConfigPool::Count();
    EXPECT_GE(records, 5u);
    ASSERT_NE(Game::SkillResConfigPool::Get("Skill_1001"), nullptr);
    EXPECT_EQ(Game::SkillResConfigPool::Get("Skill_1001")->bulletRes, "bullet_1001");
    EXPECT_EQ(Game::SkillResConfigPool::Get("Skill_1003")->bulletRes, "");
    EXPECT_EQ(Game::SkillResConfigPool::Get("nothing"), nullptr);
    auto* loader = battlesim::BattleHarness::Loader();
    const int loads = loader->AsyncLoads();
    engine::Task<> second = Game::SkillResConfigPool::Init();
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(loader->AsyncLoads(), loads);  // a second Init loads nothing

    // A fresh pool walks the rows: a name repeated by a later row loads once, a missing one is
    // kept as none.
    Game::SkillResConfigPool::ResetForTests();
    Game::SkillDef repeat;
    repeat.ID = 9601;
    repeat.SkillConfigRes = std::vector<std::string>{"Skill_1001", "NoSuchRecord"};
    ASSERT_TRUE(Game::SkillConfig::AddRowForTests(repeat));
    engine::Task<> init = Game::SkillResConfigPool::Init();
    RunUntil([&] { return init.IsDone(); });
    EXPECT_EQ(Game::SkillResConfigPool::Count(), records + 1);
    EXPECT_EQ(loader->AsyncLoads(), loads + static_cast<int>(records) + 1);
    EXPECT_EQ(Game::SkillResConfigPool::Get("NoSuchRecord"), nullptr);
}

}  // namespace
