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
    m_index.emplace(name, _allConfigs.size());
    _allConfigs.emplace_back(std::move(name), std::move(config));
}

BaseConfig* ConfigManager::GetConfig(std::string_view name) const {
    auto it = m_index.find(std::string(name));
    return it == m_index.end() ? nullptr : _allConfigs[it->second].second.get();
}

engine::Task<bool> ConfigManager::LoadConfig() {
    std::weak_ptr<int> alive = m_alive;
    m_failed.clear();
    // Tables registered while this runs are loaded too (the list is read by index).
    for (size_t i = 0; i < _allConfigs.size(); ++i) {
        const std::string name = _allConfigs[i].first;
        std::shared_ptr<BaseConfig> table = _allConfigs[i].second;
        const std::string path = ResPathUtils::GetConfigPath(name, kConfigLevel);
        std::shared_ptr<engine::TextAsset> asset = co_await ResourceManager::LoadAssetAsync<engine::TextAsset>(path);
        if (alive.expired()) co_return false;
        if (!asset) {
            // No file: the table keeps what it has. A file the content lists but cannot give (its
            // package is damaged) is a failure, not a missing table.
            if (ResourceManager::AssetExists(path)) {
                Logger::LogError("ConfigManager.LoadConfig() => table " + name + " (" + path +
                                 ") is listed in the content but cannot be loaded");
                m_failed.push_back(name);
            }
            continue;
        }
        bool ok = false;
        try {
            ok = table->Deserialize(asset->Bytes());
        } catch (const std::exception& e) {
            Logger::LogError("ConfigManager.LoadConfig() => table " + name + " threw while it was read: " + e.what());
        }
        if (!ok) {
            Logger::LogError("ConfigManager.LoadConfig() => table " + name + " (" + path +
                             ") could not be read; its rows may be incomplete");
            m_failed.push_back(name);
        }
    }
    co_return m_failed.empty();
}

}  // namespace BaseLib
