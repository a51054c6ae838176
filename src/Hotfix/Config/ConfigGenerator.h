// Registers every table of the game with the table loader (BaseLib::ConfigManager), in the order
// they load. The init stage calls AddAllConfigs once and then awaits ConfigManager::LoadConfig;
// nothing registers tables again later.
//
// The battle's own "Skill" and "Buff" tables come first; the game data's copies of those two
// (Hotfix::SkillConfig, Hotfix::BuffConfig) are registered later under the same names and are
// therefore skipped by the loader: their rows stay empty and nothing reads them.
#pragma once

#include <string>
#include <vector>

namespace Hotfix {

class ConfigGenerator {
public:
    ConfigGenerator() = delete;

    // The battle's skill and buff tables, then AddConfigs().
    static void AddAllConfigs();
    // The 30 game-data tables, in load order (AddConfigOrder()).
    static void AddConfigs();
    // The names AddConfigs registers, in its order.
    static const std::vector<std::string>& AddConfigOrder();
};

}  // namespace Hotfix
