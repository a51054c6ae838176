// The registry and loader of the configuration tables. The init stage registers every table class,
// then awaits LoadConfig once; each table is read from its byte file
// "Config/Config0/<GetConfigName()>.bytes" through ResourceManager.
//
// A single instance (SingleInstance). Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BaseLib/ConfigHelper/BaseConfig.h"
#include "BaseLib/Module/SingleInstance.h"
#include "engine/Routines/Task.h"

namespace BaseLib {

class ConfigManager : public SingleInstance<ConfigManager> {
    friend class SingleInstance<ConfigManager>;

public:
    static constexpr int32_t kConfigLevel = 0;

    ~ConfigManager();

    // Registers the table under config->GetConfigName(). A name already registered keeps its first
    // table; the call then does nothing. nullptr is ignored.
    void AddConfig(std::shared_ptr<BaseConfig> config);
    // Loads every registered table, one at a time, in registration order. A table whose file the
    // content does not list stays as it is (empty at start-up), silently. A table whose file does
    // not parse, or is listed but cannot be loaded (a damaged package), is logged with its name and
    // path, and the tables after it still load. False when any table failed (FailedConfigs names
    // them): the caller decides what to do.
    engine::Task<bool> LoadConfig();

    // The registered table of that name, or nullptr.
    BaseConfig* GetConfig(std::string_view name) const;
    size_t Count() const { return _allConfigs.size(); }
    // The registered names, in registration (load) order.
    std::vector<std::string> ConfigNames() const;
    // The tables that failed in the last LoadConfig, in registration order.
    const std::vector<std::string>& FailedConfigs() const { return m_failed; }
    // What went wrong with the first table that failed in the last LoadConfig (its name, row and
    // column where the table knows them), for the init stage to show; empty when none failed.
    const std::string& FirstFailure() const { return m_firstFailure; }

private:
    ConfigManager();

    // Registration order.
    std::vector<std::pair<std::string, std::shared_ptr<BaseConfig>>> _allConfigs;
    std::unordered_map<std::string, size_t> m_index;
    std::vector<std::string> m_failed;
    std::string m_firstFailure;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace BaseLib
