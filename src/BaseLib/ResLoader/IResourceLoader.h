// Where ResourceManager gets content from. At start-up it is a BundleResLoader over the content
// packages. Resource paths are the client's ("UI/Main/AddDialog.prefab"); assets are shared
// (engine::Asset), templates come as engine::TemplateAsset.
//
// Every asset a load hands out holds one use of the content it came from until UnloadRes(path)
// releases it; RetainRes(path) takes one more use for something made from an asset already loaded
// (an instance of a template).
#pragma once

#include <memory>
#include <string>

#include "BaseLib/ResLoader/LoadSceneMode.h"
#include "engine/Core/AsyncOperation.h"
#include "engine/Content/Asset.h"
#include "engine/Routines/Task.h"

namespace BaseLib {

class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;

    // nullptr when the scene is not there.
    virtual engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string sceneName,
                                                                                  LoadSceneMode mode) = 0;
    virtual std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string& sceneName) = 0;
    // nullptr when the asset is not there or cannot be loaded.
    virtual std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) = 0;
    virtual engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) = 0;
    virtual void UnloadRes(const std::string& path, bool isForce) = 0;
    virtual bool AssetExists(const std::string& path) = 0;
    virtual std::string GetResVersion() = 0;
    virtual void RetainRes(const std::string& path) { (void)path; }
};

}  // namespace BaseLib
