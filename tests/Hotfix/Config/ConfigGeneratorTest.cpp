// Registration of the game tables and the load of the default data set the build makes
// (<build>/content) through the real content path.
#include "Hotfix/Config/ConfigGenerator.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "Game/Config/BuffConfig.h"
#include "Game/Config/SkillConfig.h"
#include "Hotfix/Config/GameTables.h"
#include "Hotfix/Config/Global.h"
#include "engine/Platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using BaseLib::ConfigManager;
using nlohmann::json;

// Stand-ins for the battle's own skill and buff tables (same row layouts).
class BattleSkillStandIn : public BaseLib::ConfigTable<BattleSkillStandIn, Hotfix::SkillDef> {
public:
    std::string GetConfigName() const override { return "Skill"; }
};
class BattleBuffStandIn : public BaseLib::ConfigTable<BattleBuffStandIn, Hotfix::BuffDef> {
public:
    std::string GetConfigName() const override { return "Buff"; }
};

void RegisterAll() { Hotfix::ConfigGenerator::AddAllConfigs(); }

size_t SourceRows(const std::string& table) {
    std::ifstream in(fs::path(LB_SOURCE_DIR) / "content" / "tables" / (table + ".json"));
    json rows = json::parse(in, nullptr, false);
    return rows.is_array() ? rows.size() : 0;
}

TEST(ConfigGeneratorTest, TheGameTablesRegisterInLoadOrderBehindTheBattlesOwn) {
    ConfigManager::ResetForTests();
    ConfigManager::Instance().AddConfig(std::make_shared<BattleSkillStandIn>());
    ConfigManager::Instance().AddConfig(std::make_shared<BattleBuffStandIn>());
    Hotfix::ConfigGenerator::AddConfigs();
    const std::vector<std::string> expected = {
        "Skill",     "Buff",        "BattleLevel", "BattlePass", "Card",    "CardLevel", "CardFormat", "Chapter",
        "ErrorCode", "Global",      "Guide",       "Hero",       "HeroLevel", "IdleReward", "Item",     "Rewards",
        "Market",    "Monster",     "MonsterRefresh", "Rescue",  "RobotName", "RoleEquip", "RoleEquipCategory",
        "RougeSkill", "DailyShop",  "SignIn",      "SoundVol",   "TaskReward", "Task",     "TurnTable"};
    EXPECT_EQ(ConfigManager::Instance().ConfigNames(), expected);
    EXPECT_EQ(Hotfix::ConfigGenerator::AddConfigOrder().size(), 30u);
    // The game data's own Skill and Buff (25th and 26th of AddConfigs) found their names taken.
    EXPECT_NE(dynamic_cast<BattleSkillStandIn*>(ConfigManager::Instance().GetConfig("Skill")), nullptr);
    EXPECT_NE(dynamic_cast<BattleBuffStandIn*>(ConfigManager::Instance().GetConfig("Buff")), nullptr);
    ConfigManager::ResetForTests();
}

TEST(ConfigGeneratorTest, AddAllConfigsRegistersTheBattlesSkillAndBuffFirst) {
    ConfigManager::ResetForTests();
    Hotfix::ConfigGenerator::AddAllConfigs();
    auto names = ConfigManager::Instance().ConfigNames();
    ASSERT_EQ(names.size(), 30u);  // the game data's own Skill and Buff find their names taken
    EXPECT_EQ(names[0], "Skill");
    EXPECT_EQ(names[1], "Buff");
    EXPECT_NE(dynamic_cast<Game::SkillConfig*>(ConfigManager::Instance().GetConfig("Skill")), nullptr);
    EXPECT_NE(dynamic_cast<Game::BuffConfig*>(ConfigManager::Instance().GetConfig("Buff")), nullptr);
    ConfigManager::ResetForTests();
}

class DefaultDataSetTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The tests run from <build>/tests; the build writes the content folder to <build>/content.
        const fs::path content = fs::path(engine::Paths::ExecutableDirectory()) / ".." / "content";
        ASSERT_TRUE(fs::exists(content / "Android/Ver.dis")) << "the built-in content is missing at " << content;
        BaseLib::AssetBundleConst::SetBuiltInFolder(content.lexically_normal().string());
        BaseLib::ResourceManager::SetLoader(std::make_shared<BaseLib::BundleResLoader>());
        ASSERT_TRUE(InitMgr(false));
    }
    bool Load() {
        auto load = ConfigManager::Instance().LoadConfig();
        EXPECT_TRUE(assettest::RunUntilDone(load));
        return load.IsDone() && load.Result();
    }
};

TEST_F(DefaultDataSetTest, EveryTableLoadsWithTheRowsOfItsSourceAndTheGameDataSkillAndBuffStayEmpty) {
    RegisterAll();
    // The tables the load does not fill start empty: earlier tests of the program may have filled them.
    const std::vector<uint8_t> noRows = {0, 0, 0, 0};
    gametables::AllTables::ForEach([&]<class Config>() {
        if (!dynamic_cast<Config*>(ConfigManager::Instance().GetConfig(Config::kName))) EXPECT_TRUE(Config().Deserialize(noRows));
    });
    contenttest::LogCapture log;
    ASSERT_TRUE(Load()) << ConfigManager::Instance().FirstFailure();
    EXPECT_FALSE(log.AnyError()) << log.All();
    size_t registered = 0;
    gametables::AllTables::ForEach([&]<class Config>() {
        const std::string name = Config::kName;
        bool loaded = ConfigManager::Instance().GetConfig(name) != nullptr && name != "Skill" && name != "Buff";
        if (loaded) {
            ++registered;
            EXPECT_EQ(Config::GetDefDic().Size(), SourceRows(name)) << name;
        } else {
            EXPECT_TRUE(Config::GetDefDic().Empty()) << name << " is never loaded";
        }
    });
    EXPECT_EQ(registered, 28u);
    // The battle's tables of those names hold the rows.
    BaseLib::BaseConfig* skill = ConfigManager::Instance().GetConfig("Skill");
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(dynamic_cast<Hotfix::SkillConfig*>(skill), nullptr);
    if (auto* standIn = dynamic_cast<BattleSkillStandIn*>(skill)) {
        EXPECT_EQ(standIn->GetDefDic().Size(), SourceRows("Skill"));
    }

    // A few rows as the models read them.
    const Hotfix::GlobalDef* global = Hotfix::Global::Def();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global, Hotfix::GlobalConfig::Get(1));
    EXPECT_GE(global->ItemUnlockChapter->size(), 3u);
    const auto* chapter = Hotfix::ChapterConfig::Get(1);
    ASSERT_NE(chapter, nullptr);
    ASSERT_TRUE(chapter->FixRogue);
    EXPECT_EQ((*chapter->FixRogue)[0].Id2, 3003);
    EXPECT_FALSE(chapter->ReplaceList);  // an empty cell stays unset
    ASSERT_NE(Hotfix::HeroLevelConfig::Get(20103), nullptr);
    EXPECT_EQ(Hotfix::HeroLevelConfig::Get(20103)->Lv, 3);
    ASSERT_NE(Hotfix::RewardsConfig::Get(105), nullptr);
    EXPECT_EQ(Hotfix::ItemConfig::Get(105)->Type, 4);
    // Walking a table visits its rows in file order.
    std::ifstream in(fs::path(LB_SOURCE_DIR) / "content" / "tables" / "RougeSkill.json");
    json rows = json::parse(in);
    size_t i = 0;
    for (const auto& row : Hotfix::RougeSkillConfig::GetDefDic()) EXPECT_EQ(row.ID, rows[i++]["ID"]);
}

TEST_F(DefaultDataSetTest, AReloadDropsTheKeptGlobalRow) {
    RegisterAll();
    ASSERT_TRUE(Load());
    const Hotfix::GlobalDef* first = Hotfix::Global::Def();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Hotfix::Global::Def(), Hotfix::GlobalConfig::Get(1));
}

}  // namespace
