/*
 * Keeps the registered tables in a vector for load order and in a name-to-slot map for lookup, and
 * fills them one after another in LoadConfig. AddConfig appends and nothing here removes, so the
 * slots in m_index stay valid. After each asset wait LoadConfig hands the file's bytes to the
 * table's Deserialize and collects failures in m_failed and m_firstFailure, which the next run
 * clears first.
 */
#include "BaseLib/ConfigHelper/ConfigManager.h"

#include <exception>

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Content/TextAsset.h"

namespace BaseLib {

ConfigManager::ConfigManager() = default;

ConfigManager::~ConfigManager() { m_alive.reset(); }

void ConfigManager::AddConfig(std::shared_ptr<BaseConfig> config) {
    if (!config) return;
    std::string name = config->GetConfigName();
    if (m_index.count(name)) return;
    // The size before the append is the slot the table is about to take: with two tables present,
    // the third is indexed as 2. This must precede the next line, which grows the vector and moves
    // from name.
    m_index.emplace(name, _allConfigs.size());
    _allConfigs.emplace_back(std::move(name), std::move(config));
}

BaseConfig* ConfigManager::GetConfig(std::string_view name) const {
    auto it = m_index.find(std::string(name));
    return it == m_index.end() ? nullptr : _allConfigs[it->second].second.get();
}

std::vector<std::string> ConfigManager::ConfigNames() const {
    std::vector<std::string> names;
    names.reserve(_allConfigs.size());
    for (const auto& [name, table] : _allConfigs) names.push_back(name);
    return names;
}

engine::Task<bool> ConfigManager::LoadConfig() {
    std::weak_ptr<int> alive = m_alive;
    m_failed.clear();
    m_firstFailure.clear();
    // Tables registered while this runs are loaded too (the list is read by index).
    for (size_t i = 0; i < _allConfigs.size(); ++i) {
        // Name and table are copied out because a registration during the co_await can reallocate
        // the vector, and a reference into it would dangle.
        const std::string name = _allConfigs[i].first;
        std::shared_ptr<BaseConfig> table = _allConfigs[i].second;
        const std::string path = ResPathUtils::GetConfigPath(name, kConfigLevel);
        std::shared_ptr<engine::TextAsset> asset = co_await ResourceManager::LoadAssetAsync<engine::TextAsset>(path);
        // Tested before any member is used again: the manager may have been destroyed during the
        // wait.
        if (alive.expired()) co_return false;
        if (!asset) {
            // No file: the table keeps what it has. A file the content lists but cannot give (its
            // package is damaged) is a failure, not a missing table.
            if (ResourceManager::AssetExists(path)) {
                const std::string why = "table " + name + " (" + path + ") is listed in the content but cannot be loaded";
                Logger::LogError("ConfigManager.LoadConfig() => " + why);
                // Must run before the push_back, since an empty m_failed is what marks the first
                // failure.
                if (m_failed.empty()) m_firstFailure = why;
                m_failed.push_back(name);
            }
            continue;
        }
        bool ok = false;
        std::string why;
        try {
            ok = table->Deserialize(asset->Bytes());
            if (!ok) why = table->LastError();
        } catch (const std::exception& e) {
            why = "table " + name + " threw while it was read: " + e.what();
            Logger::LogError("ConfigManager.LoadConfig() => " + why);
        }
        if (!ok) {
            if (m_failed.empty()) m_firstFailure = why.empty() ? "Config " + name + " could not be read" : why;
            Logger::LogError("ConfigManager.LoadConfig() => table " + name + " (" + path +
                             ") could not be read; its rows may be incomplete");
            m_failed.push_back(name);
        }
    }
    co_return m_failed.empty();
}

}  // namespace BaseLib
