/*
 * Forwards each scene and asset request to the shared AssetBundleMgr and returns its answer
 * unchanged. The manager is looked up on each call, so this loader and code that calls
 * AssetBundleMgr directly work on the same content.
 */
#include "BaseLib/ResLoader/BundleResLoader.h"

#include "BaseLib/AssetBundle/AssetBundleMgr.h"

namespace BaseLib {

// A plain function, not a coroutine: the caller gets the manager's own task. The name belongs to
// this call, so it can be moved on without a copy.
engine::Task<std::shared_ptr<engine::AsyncOperation>> BundleResLoader::LoadSceneAsync(std::string sceneName,
                                                                                      LoadSceneMode mode) {
    return AssetBundleMgr::Instance().LoadSceneAsync(std::move(sceneName), mode);
}

std::shared_ptr<engine::AsyncOperation> BundleResLoader::UnloadSceneAsync(const std::string& sceneName) {
    return AssetBundleMgr::Instance().UnloadSceneAsync(sceneName);
}

std::shared_ptr<engine::Asset> BundleResLoader::LoadAssetSync(const std::string& path) {
    return AssetBundleMgr::Instance().LoadAssetSync(path);
}

engine::Task<std::shared_ptr<engine::Asset>> BundleResLoader::LoadAssetAsync(std::string path) {
    return AssetBundleMgr::Instance().LoadAssetAsync(std::move(path));
}

void BundleResLoader::UnloadRes(const std::string& path, bool isForce) { AssetBundleMgr::Instance().UnloadRes(path, isForce); }

bool BundleResLoader::AssetExists(const std::string& path) { return AssetBundleMgr::Instance().AssetExists(path); }

std::string BundleResLoader::GetResVersion() { return AssetBundleMgr::Instance().LatestAssetVersion(); }

void BundleResLoader::RetainRes(const std::string& path) { AssetBundleMgr::Instance().RetainRes(path); }

}  // namespace BaseLib
