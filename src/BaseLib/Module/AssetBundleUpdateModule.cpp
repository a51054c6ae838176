/*
 * Runs the content check as a coroutine that OnEnter starts without waiting for it. With packages
 * enabled it installs the bundle loader, initialises the download and bundle managers, checks the
 * built-in content and then downloads if permitted. StartCheckUpdate is paired with EndCheckUpdate
 * on the failure path as well as the normal one, as long as the start-up object still exists.
 */
#include "BaseLib/Module/AssetBundleUpdateModule.h"

#include <memory>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/Module/StartupFailure.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Platform/Device.h"

namespace BaseLib {

void AssetBundleUpdateModule::OnEnter() { engine::Fire(Run()); }

void AssetBundleUpdateModule::OnExit() { Loading::UpdateProgress(kExitProgress, false, kExitProgressSeconds); }

engine::Task<> AssetBundleUpdateModule::Run() {
    SetUpConfig* config = SetUpConfig::Instance();
    if (!config) {
        // Nothing to read the settings from: go on without content packages.
        Logger::LogError("AssetBundleUpdateModule => there is no start-up object; the content check is skipped");
        Loading::ShowLoading("", 0, true);
        Exit();
        co_return;
    }
    config->StartCheckUpdate();
    if (config->useAssetBundle) {
        ResourceManager::SetLoader(std::make_shared<BundleResLoader>());
        DownloadMgr::Instance().Init();
        const bool manifestLoaded = co_await AssetBundleMgr::Instance().Init(false);
        // The result of Init is passed on rather than tested here, so this check alone decides
        // whether start-up goes on.
        if (std::optional<std::string> fault = AssetBundleMgr::Instance().CheckBuiltInContent(manifestLoaded)) {
            // Nothing sound to hand over: the fault is shown and the hand-over module never starts.
            if ((config = SetUpConfig::Instance())) config->EndCheckUpdate();
            StartupFailure::Report(*fault);
            co_return;
        }
        Loading::ShowLoading("Checking update ...", 0, true);
        // The start-up object can disappear while the coroutine is suspended, so the pointer is
        // fetched again after an await; null skips the download.
        config = SetUpConfig::Instance();
        if (engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable && config &&
            config->useRemoteAssetBundle)
            co_await DownloadMgr::Instance().StartDownload(true);
    } else {
        Loading::ShowLoading("", 0, true);
    }
    if ((config = SetUpConfig::Instance())) config->EndCheckUpdate();
    // The download is awaited above, so the hand-over cannot begin while it runs.
    Exit();
}

}  // namespace BaseLib
