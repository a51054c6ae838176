#include "BaseLib/Module/SetUpConfig.h"

#include <locale>
#include <memory>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/HotfixInit/SetupHotfixModule.h"
#include "BaseLib/Module/AssetBundleUpdateModule.h"
#include "BaseLib/Module/ModuleManager.h"
#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/MiniGameSDK.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/GameLogTool.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Platform/Device.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Paths.h"
#include "engine/Core/Time.h"

namespace BaseLib {

void SetUpConfig::Awake() {
    if (SetUpConfig* other = Instance(); other && other != this) {
        Logger::LogError(kSingletonError);
        return;
    }
    s_instance = this;
    Init();
}

void SetUpConfig::OnDestroy() {
    if (s_instance == this) s_instance.Reset();
}

void SetUpConfig::Init() {
    if (m_initDone) return;
    m_initDone = true;

    // Where the two content copies live, and what the running application is.
    AssetBundleConst::SetBuiltInFolder(engine::Paths::ContentRoot());
    AssetBundleConst::SetWritableFolder(engine::Paths::DataRoot());
    AssetBundleConst::SetApplication(engine::Device::ProductName(), engine::Device::ApplicationVersion());
    // The content manager asks the content update whether a downloaded copy is too new for this
    // application, and has it download again after a repair.
    AssetBundleMgr::Instance().SetAppUpdateCheck(
        [](const ResVersion& record) { return DownloadMgr::Instance().NeedUpdateAppVersion(&record); });
    AssetBundleMgr::Instance().SetRedownload([]() { return DownloadMgr::Instance().StartDownload(true); });

    MiniGameSDK::Instance().Init();
    AdSDK::Instance().Init();
    Logger::EnableLog = openDebug;
    if (showFPS) gameObject()->AddComponent<GameLogTool>();
    hotFixType = LoadDllType::Direct;
    useAssetBundle = true;
    std::locale::global(std::locale::classic());
    engine::Input::SetMultiTouchEnabled(false);
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    engine::DontDestroyOnLoad(gameObject());

    ModuleManager& modules = ModuleManager::Instance();
    modules.AppendModule(std::make_shared<AssetBundleUpdateModule>());
    modules.AppendModule(std::make_shared<SetupHotfixModule>());
    Loading::InitLoadingView();
    Loading::ShowLoading("", -2, true);
    if (!modules.CurrentModule()) modules.Run();
}

void SetUpConfig::StartCheckUpdate() {
    _checkUpdate = true;
    m_checkUpdateTime = 0;
}

void SetUpConfig::EndCheckUpdate() { _checkUpdate = false; }

void SetUpConfig::Update() {
    // Only the start-up object drives the timer heap; an inert second one would tick it twice.
    if (s_instance != this) return;
    _deltaTime = engine::Time::DeltaTime();
    if (_checkUpdate) m_checkUpdateTime += _deltaTime;
    TimerHeap::Tick(_deltaTime);
}

}  // namespace BaseLib
