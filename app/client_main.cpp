// The client, headless: loads the first scene "Start", whose start-up object "SetUp" brings the
// system up, checks (and, when allowed, updates) the content and hands the program over to the
// game side's entry object; "Loading" is the loading view. The game side then runs its stages
// (init, then login); the client ends when a stage stops where a part of the game is not built yet.
//
//   client [--settings PATH] [--set key=value]... [--content DIR] [--data DIR] [--max-seconds N]
//
//   --settings PATH   the settings file (default: client.json in the content root)
//   --set key=value   overrides one setting of the file (see BaseLib/Module/ClientSettings.h)
//   --content DIR     the built-in content folder (default: $LB_CONTENT_DIR, else <exe dir>/content,
//                     else the build tree's <exe dir>/../content)
//   --data DIR        the writable data folder (default: $LB_DATA_DIR, else the user's data folder)
//   --max-seconds N   give up (exit code 2) when start-up has not ended after N seconds; after
//                     the hand-over, end the run after N seconds
// Exit codes: 0 handed over (and stopped where the game is not built yet, or ran its time), 1
// start-up or a stage failed (settings, first scene, a stage's entry), 2 not ended in time or bad
// arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseLib/HotfixInit/HotFixManager.h"
#include "BaseLib/Module/ClientSettings.h"
#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "Hotfix/Stage/HotfixEntry.h"
#include "Hotfix/Stage/StageManager.h"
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

// The game side's entry object, announcing the hand-over.
class ClientEntry : public Hotfix::HotfixEntry {
public:
    void OnFirstFrame() override {
        engine::Log::Info("client: start-up complete, the program is handed over to the game side");
        Hotfix::HotfixEntry::OnFirstFrame();
    }
};

// The current stage's entry has ended without making it ready: it failed, or it stopped where a
// part of the game is not built yet (it said which in the log and on the loading view).
const Hotfix::StageBase* StoppedStage() {
    const Hotfix::StageBase* stage = Hotfix::StageManager::Instance().CurrentStage();
    return stage && stage->EntryEnded() ? stage : nullptr;
}

struct Arguments {
    double maxSeconds = 30;
    std::optional<std::string> settingsPath;
    std::vector<std::string> overrides;
    std::optional<std::string> contentDir;
    std::optional<std::string> dataDir;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: client [--settings PATH] [--set key=value]... [--content DIR] [--data DIR] "
                 "[--max-seconds N]\n");
    return 2;
}

std::optional<Arguments> ParseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (arg == "--max-seconds") {
            char* end = nullptr;
            a.maxSeconds = std::strtod(value.c_str(), &end);
            if (!end || *end != '\0' || !(a.maxSeconds > 0)) return std::nullopt;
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

    engine::Time::SetTargetFrameRate(BaseLib::SetUpConfig::kTargetFrameRate);
    BaseLib::HotFixManager::SetEntryFactory([] { return std::make_unique<ClientEntry>(); });
    engine::SceneManager::AddScene("Start", [s = *settings] { return BuildStartScene(s); });
    if (!engine::SceneManager::LoadScene("Start")) {
        engine::Log::Error("client: the first scene cannot be loaded");
        return 1;
    }
    const double maxSeconds = args->maxSeconds;
    bool ended = engine::Application::RunRealtime([&] {
        return engine::Device::QuitRequested() || engine::Time::UnscaledTime() > maxSeconds || StoppedStage();
    });
    if (const Hotfix::StageBase* stopped = StoppedStage()) {
        const std::string name = Hotfix::StageTypeName(stopped->Type());
        if (stopped->EntryFailed()) {
            engine::Log::Error("client: the " + name + " failed; exiting");
            return 1;
        }
        engine::Log::Info("client: the game stops at the " + name + "; exiting");
        return 0;
    }
    if (!engine::Device::QuitRequested()) {
        if (BaseLib::HotFixManager::Entry()) {
            engine::Log::Info("client: ran for the time given (--max-seconds); exiting");
            return 0;
        }
        engine::Log::Error("client: start-up did not end in time");
        return 2;
    }
    engine::Log::Info("client: exiting");
    return ended ? 0 : 1;
}
