/*
 * Builds one instance of each listed table class and hands it to the config manager. A single type
 * list, GameTables, drives both the registration and the list of names, so the two cannot drift
 * apart. Adding a table means adding its class to that list, at the place where it should load.
 */
#include "Hotfix/Config/ConfigGenerator.h"

#include <memory>

#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "Hotfix/Config/BattleLevelConfig.h"
#include "Hotfix/Config/BattlePassConfig.h"
#include "Hotfix/Config/BuffConfig.h"
#include "Hotfix/Config/CardConfig.h"
#include "Hotfix/Config/CardFormatConfig.h"
#include "Hotfix/Config/CardLevelConfig.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/DailyShopConfig.h"
#include "Hotfix/Config/ErrorCodeConfig.h"
#include "Hotfix/Config/GlobalConfig.h"
#include "Hotfix/Config/GuideConfig.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Config/HeroLevelConfig.h"
#include "Hotfix/Config/IdleRewardConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Config/MarketConfig.h"
#include "Hotfix/Config/MonsterConfig.h"
#include "Hotfix/Config/MonsterRefreshConfig.h"
#include "Hotfix/Config/RescueConfig.h"
#include "Hotfix/Config/RewardsConfig.h"
#include "Hotfix/Config/RobotNameConfig.h"
#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Config/SignInConfig.h"
#include "Hotfix/Config/SkillConfig.h"
#include "Hotfix/Config/SoundVolConfig.h"
#include "Hotfix/Config/TaskConfig.h"
#include "Hotfix/Config/TaskRewardConfig.h"
#include "Hotfix/Config/TurnTableConfig.h"

// The battle's own tables, registered first so that the game data's "Skill" and "Buff" find their
// names taken.
#include "Game/Config/BuffConfig.h"
#include "Game/Config/SkillConfig.h"

namespace Hotfix {

namespace {

// Each class in the list needs a constructor without arguments and a static kName.
template <class... Tables>
struct TableList {
    // The fold over the comma operator runs left to right, so tables are added in the order they
    // are listed.
    static void Add(BaseLib::ConfigManager& m) { (m.AddConfig(std::make_shared<Tables>()), ...); }
    static std::vector<std::string> Names() { return {Tables::kName...}; }
};

using GameTables =
    TableList<BattleLevelConfig, BattlePassConfig, CardConfig, CardLevelConfig, CardFormatConfig, ChapterConfig,
              ErrorCodeConfig, GlobalConfig, GuideConfig, HeroConfig, HeroLevelConfig, IdleRewardConfig, ItemConfig,
              RewardsConfig, MarketConfig, MonsterConfig, MonsterRefreshConfig, RescueConfig, RobotNameConfig,
              RoleEquipConfig, RoleEquipCategoryConfig, RougeSkillConfig, DailyShopConfig, SignInConfig, SkillConfig,
              BuffConfig, SoundVolConfig, TaskRewardConfig, TaskConfig, TurnTableConfig>;

}  // namespace

// The Game:: qualifier matters: inside this namespace a plain SkillConfig or BuffConfig means the
// game data's class. These two must stay ahead of AddConfigs, or the game data's tables would take
// the names first.
void ConfigGenerator::AddAllConfigs() {
    auto& m = BaseLib::ConfigManager::Instance();
    m.AddConfig(std::make_shared<Game::SkillConfig>());
    m.AddConfig(std::make_shared<Game::BuffConfig>());
    AddConfigs();
}

void ConfigGenerator::AddConfigs() { GameTables::Add(BaseLib::ConfigManager::Instance()); }

// The names are built on the first call and the same vector is returned afterwards. The two tables
// that AddAllConfigs adds by itself are not counted here; "Skill" and "Buff" appear once each, for
// the game data's classes.
const std::vector<std::string>& ConfigGenerator::AddConfigOrder() {
    static const std::vector<std::string> names = GameTables::Names();
    return names;
}

}  // namespace Hotfix
