// The client, headless: loads the first scene "Start", whose start-up object "SetUp" brings the
// system up, checks (and, when allowed, updates) the content and hands the program over to the
// game side's entry object; "Loading" is the loading view.
//
//   client [--window | --headless] [--screenshot PATH] [--settings PATH] [--set key=value]...
//          [--content DIR] [--data DIR] [--max-seconds N]
//
//   --window          shows the client in a desktop window (SDL2), the mouse as the finger; it runs
//                     until the window is closed (or the program quits, or --max-seconds pass)
//   --headless        no window (the default)
//   --screenshot PATH with --window: writes the last frame as a PNG file before exiting
//   --settings PATH   the settings file (default: client.json in the content root)
//   --set key=value   overrides one setting of the file (see BaseLib/Module/ClientSettings.h)
//   --content DIR     the built-in content folder (default: $LB_CONTENT_DIR, else <exe dir>/content,
//                     else the build tree's <exe dir>/../content)
//   --data DIR        the writable data folder (default: $LB_DATA_DIR, else the user's data folder)
//   --max-seconds N   give up (exit code 2) when start-up has not ended after N seconds (default 30
//                     headless, none with a window)
// Exit codes: 0 handed over, 1 start-up failed (settings, first scene), 2 not ended in time or
// bad arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseLib/HotfixInit/HotFixManager.h"
#include "BaseLib/Module/ClientSettings.h"
#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "engine/Desktop/DesktopPlatform.h"
#include "engine/FrameLoop/Application.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/Layouts.h"
#include "engine/Platform/Device.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Paths.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"

namespace {

// Stands in for the game side until it exists: reports the hand-over and ends the run.
class HandOverEntry : public BaseLib::HotfixBaseEntry {
public:
    void OnCreated() override { BaseLib::Logger::Log("client: the game side's entry object is created"); }
    void OnFirstFrame() override {
        engine::Log::Info("client: start-up complete, the program is handed over to the game side");
        engine::Device::Quit();
    }
};

struct Arguments {
    std::optional<double> maxSeconds;
    bool window = false;
    std::optional<std::string> screenshot;
    std::optional<std::string> settingsPath;
    std::vector<std::string> overrides;
    std::optional<std::string> contentDir;
    std::optional<std::string> dataDir;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: client [--window | --headless] [--screenshot PATH] [--settings PATH] [--set key=value]... "
                 "[--content DIR] [--data DIR] [--max-seconds N]\n");
    return 2;
}

std::optional<Arguments> ParseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window" || arg == "--headless") {
            a.window = arg == "--window";
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (arg == "--max-seconds") {
            char* end = nullptr;
            a.maxSeconds = std::strtod(value.c_str(), &end);
            if (!end || *end != '\0' || !(*a.maxSeconds > 0)) return std::nullopt;
        } else if (arg == "--screenshot") {
            a.screenshot = value;
        } else if (arg == "--settings") {
            a.settingsPath = value;
        } else if (arg == "--set") {
            a.overrides.push_back(value);
        } else if (arg == "--content") {
            a.contentDir = value;
        } else if (arg == "--data") {
            a.dataDir = value;
        } else {
            return std::nullopt;
        }
    }
    if (a.screenshot && !a.window) return std::nullopt;  // a screenshot needs the window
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
    engine::Log::Error("client: the layout \"UIRoot\" is missing; using a bare loading view");
    engine::GameObject* loading = engine::GameObject::CreateUI("Loading");
    engine::GameObject::CreateUI("ContentText", loading->transform());
    engine::GameObject* progress = engine::GameObject::CreateUI("Progress", loading->transform());
    engine::GameObject::CreateUI("Bar", progress->transform());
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
    std::optional<Arguments> args = ParseArguments(argc, argv);
    if (!args) return Usage();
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

    // The window first, so that the first scene is laid out for its screen.
    engine::DesktopPlatform desktop;
    if (args->window && !desktop.Open()) {
        engine::Log::Error("client: the window cannot be opened");
        return 1;
    }
    engine::Time::SetTargetFrameRate(BaseLib::SetUpConfig::kTargetFrameRate);
    BaseLib::HotFixManager::SetEntryFactory([] { return std::make_unique<HandOverEntry>(); });
    engine::SceneManager::AddScene("Start", [s = *settings] { return BuildStartScene(s); });
    if (!engine::SceneManager::LoadScene("Start")) {
        engine::Log::Error("client: the first scene cannot be loaded");
        return 1;
    }
    const double maxSeconds = args->maxSeconds.value_or(args->window ? std::numeric_limits<double>::infinity() : 30);
    bool ended = engine::Application::RunRealtime(
        [&] { return engine::Device::QuitRequested() || engine::Time::UnscaledTime() > maxSeconds; });
    if (args->screenshot && !desktop.SaveScreenshot(*args->screenshot)) ended = false;
    desktop.Close();
    if (!engine::Device::QuitRequested()) {
        engine::Log::Error("client: start-up did not end in time");
        return 2;
    }
    engine::Log::Info("client: exiting");
    return ended ? 0 : 1;
}
