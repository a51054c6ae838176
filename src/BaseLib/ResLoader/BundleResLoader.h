// The resource loader over the content packages: every operation goes one to one to
// AssetBundleMgr::Instance(). It holds no state.
#pragma once

#include "BaseLib/ResLoader/IResourceLoader.h"

namespace BaseLib {

class BundleResLoader final : public IResourceLoader {
public:
    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string sceneName,
                                                                          LoadSceneMode mode) override;
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string& sceneName) override;
    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) override;
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) override;
    void UnloadRes(const std::string& path, bool isForce) override;
    bool AssetExists(const std::string& path) override;
    // AssetBundleMgr::LatestAssetVersion.
    std::string GetResVersion() override;
    void RetainRes(const std::string& path) override;
};

}  // namespace BaseLib
