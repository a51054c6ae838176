// The client, headless: loads the first scene "Start", whose start-up object "SetUp" brings the
// system up, checks (and, when allowed, updates) the content and hands the program over to the
// game side's entry object; "Loading" is the loading view.
//
//   client [--help] [--settings PATH] [--set key=value]... [--content DIR] [--data DIR] [--max-seconds N]
//
// (the options are listed in kOptions below). Exit codes: 0 handed over; 1 start-up failed (the
// settings, the first scene, or content that is missing or damaged - the loading view shows why);
// 2 not ended in time, or a bad command line (the refused argument is named). --help prints the
// usage on standard output and exits 0.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/HotfixInit/HotFixManager.h"
#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/Module/ClientSettings.h"
#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/Module/StartupFailure.h"
#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "Hotfix/Config/ConfigGenerator.h"
#include "engine/FrameLoop/Application.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/RichText.h"
#include "engine/UI/Layouts.h"
#include "engine/Platform/Device.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Paths.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Net/Utf8.h"
#include "engine/Routines/Task.h"

namespace {

constexpr const char* kUsageLine =
    "usage: client [--help] [--settings PATH] [--set key=value]... [--content DIR] [--data DIR] [--max-seconds N]\n";
constexpr const char* kOptions =
    "  --settings PATH   the settings file (default: client.json in the content folder)\n"
    "  --set key=value   overrides one setting of the file (keys: see BaseLib/Module/ClientSettings.h)\n"
    "  --content DIR     the built-in content folder (default: $LB_CONTENT_DIR, else <exe dir>/content,\n"
    "                    else the build tree's <exe dir>/../content)\n"
    "  --data DIR        the writable data folder (default: $LB_DATA_DIR, else the user's data folder)\n"
    "  --max-seconds N   give up (exit code 2) when start-up has not ended after N seconds (default 30)\n"
    "  --help            this text\n";

// " (package file <file>)" for a content path, naming the file a damaged asset came from.
std::string PackageFileOf(const std::string& path) {
    BaseLib::AssetBundleMgr& packages = BaseLib::AssetBundleMgr::Instance();
    std::optional<std::string> bundle = packages.GetBundleName(path);
    if (!bundle) return {};
    return " (package file " + engine::Utf8::Printable(packages.GetAssetBundlePath(*bundle), 400) + ")";
}

// What the init stage asks of the content first, read the way it reads it: every table of the
// game, then the texts and the font of the current language. A damaged table fails start-up here,
// shown, instead of later.
engine::Task<> CheckFirstContent() {
    Hotfix::ConfigGenerator::AddAllConfigs();
    BaseLib::ConfigManager& tables = BaseLib::ConfigManager::Instance();
    if (!co_await tables.LoadConfig()) {
        const std::string first = tables.FailedConfigs().empty() ? std::string() : tables.FailedConfigs().front();
        const std::string file = BaseLib::ResPathUtils::GetConfigPath(first, BaseLib::ConfigManager::kConfigLevel);
        BaseLib::StartupFailure::Report("the tables cannot be loaded: " + tables.FirstFailure() + PackageFileOf(file));
        co_return;
    }
    BaseLib::LocationManager& texts = BaseLib::LocationManager::Instance();
    if (!co_await texts.LoadConfigAndFontAsync()) {
        const std::string table = BaseLib::LocationManager::LanguageTablePath(texts.CurLanguage());
        BaseLib::StartupFailure::Report("the language table " + table + PackageFileOf(table) + " cannot be loaded");
        co_return;
    }
    engine::Log::Info("client: start-up complete, the program is handed over to the game side");
    engine::Device::Quit();
}

// Stands in for the game side until it exists: checks the first content it would read, reports
// the hand-over and ends the run.
class HandOverEntry : public BaseLib::HotfixBaseEntry {
public:
    void OnCreated() override {
        BaseLib::Logger::Log("client: the game side's entry object is created");
        engine::Fire(CheckFirstContent());
    }
};

struct Arguments {
    bool help = false;
    double maxSeconds = 30;
    std::optional<std::string> settingsPath;
    std::vector<std::string> overrides;
    std::optional<std::string> contentDir;
    std::optional<std::string> dataDir;
};

// An argument as it may be shown.
std::string Shown(std::string_view arg) { return "\"" + engine::Utf8::Printable(arg, 100) + "\""; }

// The arguments, or nullopt with `error` naming the one refused.
std::optional<Arguments> ParseArguments(int argc, char** argv, std::string& error) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            a.help = true;
            return a;
        }
        const bool known = arg == "--max-seconds" || arg == "--settings" || arg == "--set" || arg == "--content" ||
                           arg == "--data";
        if (!known) {
            error = "unknown argument " + Shown(arg);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = "the option " + arg + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (arg == "--max-seconds") {
            char* end = nullptr;
            a.maxSeconds = std::strtod(value.c_str(), &end);
            if (value.empty() || !end || *end != '\0' || !(a.maxSeconds > 0) || a.maxSeconds > 1e6) {
                error = "the value of --max-seconds must be a number of seconds above 0, not " + Shown(value);
                return std::nullopt;
            }
        } else if (arg == "--set") {
            // The value is never shown: it may be a secret.
            const size_t eq = value.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs key=value";
                return std::nullopt;
            }
            if (!BaseLib::ClientSettings::IsKnownKey(std::string_view(value).substr(0, eq))) {
                error = "--set: unknown setting " + Shown(std::string_view(value).substr(0, eq));
                return std::nullopt;
            }
            a.overrides.push_back(value);
        } else if (arg == "--settings") {
            a.settingsPath = value;
        } else if (arg == "--content") {
            a.contentDir = value;
        } else {
            a.dataDir = value;
        }
    }
    return a;
}

// Without a setting, the built-in content sits next to the executable; in the build tree it is
// <build>/content beside <build>/app.
void ChooseContentRoot(const Arguments& a) {
    namespace fs = std::filesystem;
    if (a.contentDir) {
        engine::Paths::SetContentRoot(*a.contentDir);
        return;
    }
    const char* env = std::getenv("LB_CONTENT_DIR");
    if (env && *env) return;
    std::error_code ec;
    if (fs::exists(fs::path(engine::Paths::ContentRoot()) / "Android", ec)) return;
    const fs::path buildTree = fs::path(engine::Paths::ExecutableDirectory()) / ".." / "content";
    if (fs::exists(buildTree / "Android", ec)) engine::Paths::SetContentRoot(buildTree.lexically_normal().string());
}

// The first scene's screen root "UIRoot" (camera, canvas, layer roots and the loading view "Loading")
// from the built-in layouts, kept across scene loads. Without them the bare loading view objects
// are made, so the loading front end still finds its parts.
void BuildScreenRoot() {
    engine::InstallLayoutContentLoader();
    BaseLib::RegisterUIComponents();
    if (engine::GameObject* root = engine::Layouts::Instantiate("UIRoot")) {
        engine::DontDestroyOnLoad(root);
        return;
    }
    // A text line and a bar all the same: a start-up failure (a content folder that is not there)
    // still has its message shown.
    engine::Log::Error("client: the layout \"UIRoot\" is missing; using a bare loading view");
    engine::GameObject* loading = engine::GameObject::CreateUI("Loading");
    engine::GameObject::CreateUI("ContentText", loading->transform())->AddComponent<engine::RichText>();
    engine::GameObject* progress = engine::GameObject::CreateUI("Progress", loading->transform());
    engine::GameObject::CreateUI("Bar", progress->transform())->AddComponent<engine::Image>();
    engine::GameObject::CreateUI("FirstNode", loading->transform());
}

bool BuildStartScene(const BaseLib::ClientSettings& settings) {
    BuildScreenRoot();
    auto config = std::make_unique<BaseLib::SetUpConfig>();
    settings.ApplyTo(*config);
    engine::GameObject::Create("SetUp")->AddComponent(std::move(config));
    return BaseLib::SetUpConfig::Instance() != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string refused;
    std::optional<Arguments> args = ParseArguments(argc, argv, refused);
    if (!args) {
        std::fprintf(stderr, "client: %s\n%s", refused.c_str(), kUsageLine);
        return 2;
    }
    if (args->help) {
        std::fputs(kUsageLine, stdout);
        std::fputs(kOptions, stdout);
        return 0;
    }
    engine::Log::SetMainThread();
    ChooseContentRoot(*args);
    if (args->dataDir) engine::Paths::SetDataRoot(*args->dataDir);

    std::optional<BaseLib::ClientSettings> settings = BaseLib::ClientSettings::Load(
        args->settingsPath.value_or(BaseLib::ClientSettings::DefaultPath()), args->settingsPath.has_value(),
        args->overrides);
    if (!settings || !settings->ApplyServices()) {
        engine::Log::Error("client: the settings are not usable");
        return 1;
    }
    // The remote version file must leave start-up the time to go on without it.
    const double maxSeconds = args->maxSeconds;
    const int32_t versionFileCap = std::max(1, static_cast<int32_t>(maxSeconds / 3));
    if (BaseLib::DownloadMgr::VersionFileTimeOut() > versionFileCap && settings->useRemoteAssetBundle) {
        BaseLib::DownloadMgr::SetVersionFileTimeOut(versionFileCap);
        engine::Log::Info("client: the remote version file gets at most " + std::to_string(versionFileCap) +
                          " s of the start-up deadline");
    }

    // A start-up failure is shown on the loading view; a headless run ends with it.
    BaseLib::StartupFailure::SetHandler([](const std::string&) { engine::Device::Quit(); });
    engine::Time::SetTargetFrameRate(BaseLib::SetUpConfig::kTargetFrameRate);
    BaseLib::HotFixManager::SetEntryFactory([] { return std::make_unique<HandOverEntry>(); });
    engine::SceneManager::AddScene("Start", [s = *settings] { return BuildStartScene(s); });
    if (!engine::SceneManager::LoadScene("Start")) {
        engine::Log::Error("client: the first scene cannot be loaded");
        return 1;
    }
    bool ended = engine::Application::RunRealtime(
        [&] { return engine::Device::QuitRequested() || engine::Time::UnscaledTime() > maxSeconds; });
    if (BaseLib::StartupFailure::HasFailed()) {
        engine::Log::Error("client: start-up failed: " + BaseLib::StartupFailure::Message());
        return 1;
    }
    if (!engine::Device::QuitRequested()) {
        engine::Log::Error("client: start-up did not end in time");
        return 2;
    }
    engine::Log::Info("client: exiting");
    return ended ? 0 : 1;
}
