#include "tools/battlesim/lib/FixedLatencyLoader.h"

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Content/ObjectTree.h"
#include "engine/Content/TemplateAsset.h"
#include "engine/Routines/Routines.h"

namespace battlesim {

bool FixedLatencyLoader::AddTemplate(const std::string& path, const std::string& objectTreeJson) {
    engine::GameObject* root = engine::ObjectTree::Build(objectTreeJson, engine::AssetLoaders::TemplateHolder(), path);
    if (!root) return false;
    StandIn(path, std::make_shared<engine::TemplateAsset>(path, engine::AssetKind::Template, root));
    return true;
}

bool FixedLatencyLoader::AddLayout(const std::string& path, const std::string& layoutJson) {
    // The asset is built under its converted key, but StandIn files it under path as given, so a
    // load must use that same spelling to find it.
    engine::AssetData data{BaseLib::AssetBundleMgr::ToAssetKey(path), engine::AssetKind::Layout, "test layouts",
                           std::vector<uint8_t>(layoutJson.begin(), layoutJson.end())};
    std::shared_ptr<engine::Asset> asset = engine::AssetLoaders::Load(std::move(data));
    if (!asset) return false;
    StandIn(path, std::move(asset));
    return true;
}

void FixedLatencyLoader::StandIn(const std::string& path, std::shared_ptr<engine::Asset> asset) {
    m_templates[path] = std::move(asset);
    m_failing.erase(path);
}

void FixedLatencyLoader::ClearOverrides() {
    m_templates.clear();
    m_failing.clear();
}

engine::Task<std::shared_ptr<engine::AsyncOperation>> FixedLatencyLoader::LoadSceneAsync(std::string sceneName,
                                                                                         BaseLib::LoadSceneMode mode) {
    co_return co_await m_inner->LoadSceneAsync(std::move(sceneName), mode);
}

std::shared_ptr<engine::AsyncOperation> FixedLatencyLoader::UnloadSceneAsync(const std::string& sceneName) {
    return m_inner->UnloadSceneAsync(sceneName);
}

std::shared_ptr<engine::Asset> FixedLatencyLoader::LoadAssetSync(const std::string& path) {
    if (auto it = m_templates.find(path); it != m_templates.end()) return it->second;
    if (m_failing.count(path)) return nullptr;
    return m_inner->LoadAssetSync(path);
}

// The path is taken by value so that it outlives the suspension. The load is counted before the
// wait, even if it then yields null, and overrides are consulted only after the frame, so one
// added meanwhile still applies.
engine::Task<std::shared_ptr<engine::Asset>> FixedLatencyLoader::LoadAssetAsync(std::string path) {
    ++m_asyncLoads;
    co_await engine::NextFrame();
    co_return LoadAssetSync(path);
}

// Skips overridden paths just as RetainRes does, so the inner loader sees both calls or neither
// while the path's override stays unchanged between them.
void FixedLatencyLoader::UnloadRes(const std::string& path, bool isForce) {
    if (!Overridden(path)) m_inner->UnloadRes(path, isForce);
}

bool FixedLatencyLoader::AssetExists(const std::string& path) {
    if (m_templates.count(path)) return true;
    if (m_failing.count(path)) return false;
    return m_inner->AssetExists(path);
}

std::string FixedLatencyLoader::GetResVersion() { return m_inner->GetResVersion(); }

void FixedLatencyLoader::RetainRes(const std::string& path) {
    if (!Overridden(path)) m_inner->RetainRes(path);
}

}  // namespace battlesim
