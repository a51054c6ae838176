/*
 * Reads skeleton data on the first request for a model name and answers later requests from a
 * table, so callers asking for one name share one object until Release.
 */
#include "Game/Manager/SkeletonResPool.h"

#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Utils/Logger.h"
#include "Game/Common/GameResPathUtils.h"
#include "engine/Content/TextAsset.h"

namespace Game {

OrderedMap<std::string, std::shared_ptr<const engine::SkeletonData>>& SkeletonResPool::Skeletons() {
    static OrderedMap<std::string, std::shared_ptr<const engine::SkeletonData>> skeletons;
    return skeletons;
}

std::shared_ptr<const engine::SkeletonData> SkeletonResPool::Get(const std::string& modelName) {
    // Find answers with a pointer to the stored entry, so a remembered failure (an entry holding
    // null) returns here without another load.
    if (const auto* known = Skeletons().Find(modelName)) return *known;
    const std::string path = GameResPathUtils::GetSkeletonPath(modelName);
    std::shared_ptr<const engine::SkeletonData> data;
    if (auto text = BaseLib::ResourceManager::LoadAssetSync<engine::TextAsset>(path)) data = engine::SkeletonData::Parse(text->Text());
    if (!data) BaseLib::Logger::LogError("SkeletonResPool: no skeleton data at " + path + "; the model plays no animation");
    Skeletons().Set(modelName, data);  // a failure too, so that it is reported once
    return data;
}

// Remembered failures go too, so the next Get tries their assets again. Data still held elsewhere
// lives on through its shared_ptr.
void SkeletonResPool::Release() { Skeletons().Clear(); }

void SkeletonResPool::InstallSource() {
    engine::SkeletonData::SetSource([](const std::string& name) { return Get(name); });
}

}  // namespace Game
