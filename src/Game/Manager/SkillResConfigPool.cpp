/*
 * Gathers the resource names from the skill rows, loads and parses them one at a time, and keeps
 * the results in one map shared by lookup, count and reset. A failed load is kept as a null entry,
 * so Get returns nullptr both for a failed name and for an unknown one, while Count includes the
 * failed one. Once the map holds anything, Init does nothing until a reset.
 */
#include "Game/Manager/SkillResConfigPool.h"

#include <vector>

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "Game/Common/OrderedMap.h"
#include "Game/Config/SkillConfig.h"
#include "engine/Content/TextAsset.h"

namespace Game {

namespace {

OrderedMap<std::string, std::shared_ptr<const SkillResConfig>>& Dict() {
    static OrderedMap<std::string, std::shared_ptr<const SkillResConfig>> dict;
    return dict;
}

}  // namespace

engine::Task<> SkillResConfigPool::Init() {
    if (!Dict().Empty()) co_return;
    // The names first: the table may not change while the loads run.
    std::vector<std::string> names;
    for (const SkillDef& def : SkillConfig::GetDefDic())
        if (def.SkillConfigRes)
            for (const std::string& name : *def.SkillConfigRes) names.push_back(name);
    for (const std::string& name : names) {
        // Skills may share a resource; a repeated name is not loaded again, even after a failure.
        if (Dict().Contains(name)) continue;
        const std::string path = BaseLib::ResPathUtils::GetSkillResConfigPath(name);
        std::shared_ptr<engine::TextAsset> asset = co_await BaseLib::ResourceManager::LoadAssetAsync<engine::TextAsset>(path);
        std::shared_ptr<const SkillResConfig> record;
        if (asset) record = SkillResConfig::Parse(asset->Text(), path);
        Dict().Set(name, std::move(record));
    }
}

std::shared_ptr<const SkillResConfig> SkillResConfigPool::Get(const std::string& res) {
    const auto* found = Dict().Find(res);
    return found ? *found : nullptr;
}

size_t SkillResConfigPool::Count() { return Dict().Size(); }

void SkillResConfigPool::ResetForTests() { Dict().Clear(); }

}  // namespace Game
