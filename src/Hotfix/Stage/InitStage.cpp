#include "Hotfix/Stage/InitStage.h"

#include <stdexcept>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/Stage/StageServices.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

namespace {

// Runs an installed slot, or names the missing part in the log.
void RunSlot(const std::function<void()>& slot, const char* what) {
    if (slot) {
        slot();
    } else {
        BaseLib::Logger::LogError(std::string("InitStage => ") + what + " is not built yet; skipped");
    }
}

}  // namespace

engine::Task<> InitStage::OnEnter(engine::Args) {
    BaseLib::Loading::ShowLoading("Initializing...", 0.2f, true);
    const StageServices& services = StageServices::Installed();
    RunSlot(services.StartSdk, "the SDK manager");
    RunSlot(services.RegisterTables, "the registration of the configuration tables");

    auto& config = BaseLib::ConfigManager::Instance();
    if (!co_await config.LoadConfig()) {
        std::string names;
        for (const std::string& n : config.FailedConfigs()) names += (names.empty() ? "" : ", ") + n;
        throw std::runtime_error("the configuration tables " + names + " cannot be read");
    }
    if (!co_await BaseLib::SpriteAtlasMgr::Instance().ReloadAtlasInfo())
        BaseLib::Logger::LogWarning("InitStage => the sprite-atlas index is missing or refused; pictures stay blank");
    if (!co_await BaseLib::LocationManager::Instance().LoadConfigAndFontAsync())
        BaseLib::Logger::LogWarning("InitStage => the language table is damaged; its missing texts show their ids");

    UIWindowHelper::Init();
    RunSlot(services.StartAnalytics, "the analytics model");

    if (NeedUpdateAppVersion()) {
        if (services.MakeUpdateDialog) {
            // The continue action: the dialog closes itself, then runs it. It reaches the stage
            // manager afresh, so a dialog outliving the stages is harmless.
            static const std::function<void()> later = [] { EnterLoginStage(); };
            std::shared_ptr<AlertDialogView> dialog = services.MakeUpdateDialog(later);
            AlertDialogView::Launch(std::move(dialog), {});
            Enabled = true;
            co_return;
        }
        BaseLib::Logger::LogError("InitStage => an application update is available, but the update dialog is not built "
                                  "yet; going on to the login stage");
    }
    AddPreLoadRes();
    EnterLoginStage();
    Enabled = true;
}

bool InitStage::NeedUpdateAppVersion() const { return BaseLib::DownloadMgr::Instance().NeedUpdateAppVersion(); }

void InitStage::EnterLoginStage() { StageManager::Instance().EnterStage(StageType::LoginStage, {}); }

void InitStage::OnExit() {
    Enabled = false;
    BaseLib::Loading::UpdateProgress(0.5f, false, 1.5f);
}

void InitStage::AddPreLoadRes() {
    auto& bundles = BaseLib::AssetBundleMgr::Instance();
    bundles.AddPreLoadFile("HomeScene.scene");
    bundles.AddPreLoadFile("BattleScene.scene");
    for (const char* atlas : {"Common", "Icon"}) engine::Fire(BaseLib::SpriteAtlasMgr::Instance().LoadSprite(atlas, ""));
}

}  // namespace Hotfix
