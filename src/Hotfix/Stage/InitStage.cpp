/*
 * Runs the start-up sequence as one coroutine: optional service slots, tables, atlas index, texts,
 * window registration and the version check. Problems fall into two kinds. An empty slot or a
 * missing atlas index is logged and passed over, whereas failed tables or texts are reported and
 * end the entry, so the login stage is never requested. The login stage is requested from one
 * helper, called either directly or by the update dialog's continue action.
 */
#include "Hotfix/Stage/InitStage.h"

#include <optional>
#include <string>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/Module/StartupFailure.h"
#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/Stage/StageServices.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Net/Utf8.h"

namespace Hotfix {

namespace {

// Runs an installed slot, or names the missing part in the log.
void RunSlot(const std::function<void()>& slot, const char* what) {
    // A std::function that holds nothing would throw when called, so an empty slot is tested for
    // and only logged.
    if (slot) {
        slot();
    } else {
        BaseLib::Logger::LogError(std::string("InitStage => ") + what + " is not built yet; skipped");
    }
}

// " (package file <file>)" for a content path, naming the file a damaged asset came from.
std::string PackageFileOf(const std::string& path) {
    BaseLib::AssetBundleMgr& packages = BaseLib::AssetBundleMgr::Instance();
    std::optional<std::string> bundle = packages.GetBundleName(path);
    // A path that belongs to no bundle gives an empty string, so the caller's message simply lacks
    // the bracketed part.
    if (!bundle) return {};
    return " (package file " + engine::Utf8::Printable(packages.GetAssetBundlePath(*bundle), 400) + ")";
}

}  // namespace

engine::Task<> InitStage::OnEnter(engine::Args) {
    BaseLib::Loading::ShowLoading("Initializing...", 0.2f, true);
    const StageServices& services = StageServices::Installed();
    RunSlot(services.StartSdk, "the SDK manager");
    // The tables are registered before LoadConfig below, which has to know them by then.
    RunSlot(services.RegisterTables, "the registration of the configuration tables");

    // Damaged tables or texts end start-up here, shown: the game does not run on damaged data.
    auto& tables = BaseLib::ConfigManager::Instance();
    if (!co_await tables.LoadConfig()) {
        // Several tables may have failed, but only the first is traced to its package file. The
        // list is checked because front() on an empty one is undefined.
        const std::string first = tables.FailedConfigs().empty() ? std::string() : tables.FailedConfigs().front();
        const std::string file = BaseLib::ResPathUtils::GetConfigPath(first, BaseLib::ConfigManager::kConfigLevel);
        BaseLib::StartupFailure::Report("the tables cannot be loaded: " + tables.FirstFailure() + PackageFileOf(file));
        co_return;
    }
    if (!co_await BaseLib::SpriteAtlasMgr::Instance().ReloadAtlasInfo())
        BaseLib::Logger::LogWarning("InitStage => the sprite-atlas index is missing or refused; pictures stay blank");
    auto& texts = BaseLib::LocationManager::Instance();
    // Unlike the atlas index, the texts are required: on failure the entry ends before any window
    // is registered or the version is checked.
    if (!co_await texts.LoadConfigAndFontAsync()) {
        const std::string table = BaseLib::LocationManager::LanguageTablePath(texts.CurLanguage());
        BaseLib::StartupFailure::Report("the language table " + table + PackageFileOf(table) + " cannot be loaded");
        co_return;
    }

    // This must come before the login stage is entered, because that stage looks its window up and
    // stops when it finds none.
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

// A subclass can override this answer; OnEnter asks for it once, after the tables and texts have
// loaded.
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
    // The scenes above are only announced, but the atlas loads start right here. Fire does not
    // wait for them, so the step to the login stage is not held up.
    for (const char* atlas : {"Common", "Icon"}) engine::Fire(BaseLib::SpriteAtlasMgr::Instance().LoadSprite(atlas, ""));
}

}  // namespace Hotfix
