// The resource loader of the battle harness: everything goes to an inner loader (the content
// packages), but an asynchronous asset load always takes exactly one frame (a wait for the next
// frame, then the inner synchronous load), so two runs of one scenario see their models arrive in
// the same steps, whatever the disk and the worker threads do.
//
// Tests can stand in assets for paths (a template built from an object tree text or from a layout
// text) and make paths fail, to play models without a collider or loads that never succeed.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "BaseLib/ResLoader/IResourceLoader.h"

namespace battlesim {

class FixedLatencyLoader final : public BaseLib::IResourceLoader {
public:
    explicit FixedLatencyLoader(std::shared_ptr<BaseLib::IResourceLoader> inner) : m_inner(std::move(inner)) {}

    // A template for `path` built from object tree JSON (engine/Content/FORMAT.md); false when the
    // text builds nothing.
    bool AddTemplate(const std::string& path, const std::string& objectTreeJson);
    // A template for `path` ("UI/<name>.prefab") built from layout JSON (engine/UI/LAYOUT_FORMAT.md)
    // by the registered layout builder, as a packed layout is; false (logged) when no builder is
    // registered or the text builds nothing.
    bool AddLayout(const std::string& path, const std::string& layoutJson);
    // Loads of `path` answer nothing.
    void FailPath(const std::string& path) { m_failing.insert(path); }
    void ClearOverrides();
    int AsyncLoads() const { return m_asyncLoads; }

    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string sceneName,
                                                                          BaseLib::LoadSceneMode mode) override;
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string& sceneName) override;
    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) override;
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) override;
    void UnloadRes(const std::string& path, bool isForce) override;
    bool AssetExists(const std::string& path) override;
    std::string GetResVersion() override;
    void RetainRes(const std::string& path) override;

private:
    void StandIn(const std::string& path, std::shared_ptr<engine::Asset> asset);
    bool Overridden(const std::string& path) const { return m_templates.count(path) || m_failing.count(path); }

    std::shared_ptr<BaseLib::IResourceLoader> m_inner;
    std::map<std::string, std::shared_ptr<engine::Asset>> m_templates;
    std::set<std::string> m_failing;
    int m_asyncLoads = 0;
};

}  // namespace battlesim
