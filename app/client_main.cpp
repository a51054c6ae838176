// The client, headless: loads the first scene "Start", whose start-up object "SetUp" brings the
// system up, checks (and, when allowed, updates) the content and hands the program over to the
// game side's entry object; "Loading" is the loading view. The game side then runs its stages
// (init, login, home); the client ends when a stage stops where a part of the game is not built
// yet. At the login stage the login window logs the player in to the game server at once (the
// client is a phone app, never a browser host) and, on the server's "ok", enters the home stage;
// the client says so when the saved record is loaded and, headless, ends at the home stage once the
// record is saved back. A client without a game server address (the serverUrl setting; the built-in
// one is a placeholder until real values are given) ends headless at the login stage, once the
// window has started its log-in. With --battles N a scripted player goes on from the home stage,
// where it plays N battles of the selected chapter through the screens (tapping them through the
// UI test driver between the loop's frames; the player taps the home window's play button, a new
// player's first battle where its guide points), and the client ends back home once the record
// is saved (with --tour, once the player has also toured the home before the first battle and
// after the last, saying what the top bar shows); in a window the play can be watched. Headless, frames run on the virtual clock as fast
// as they compute (--paced: in real time); a reply in flight is waited for on the real clock.
//
//   client [--help] [--window | --headless] [--paced] [--screenshot PATH] [--settings PATH]
//          [--set key=value]... [--content DIR] [--data DIR] [--max-seconds N] [--battles N] [--tour]
//
// (the options are listed in kOptions below). Exit codes: 0 handed over (the game side then runs
// until a stage stops where a part of the game is not built yet, or for --max-seconds; 2 when the
// log-in to the game server did not succeed, or the record was not saved, by then); 1 start-up
// failed (the settings, the first scene, or content that is missing or damaged, the init stage's
// tables and texts included - the loading view shows why) or a stage failed, or the battles of
// --battles were played but the data folder cannot be written (the progress cannot be kept); 2 not
// ended in time, or a bad command line (the refused argument is named), or a move of the scripted
// player that a player could not make (the element is named in the log). --help prints the usage
// on standard output and exits 0.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/HotfixInit/HotFixManager.h"
#include "BaseLib/Module/ClientSettings.h"
#include "BaseLib/Module/SetUpConfig.h"
#include "BaseLib/Module/StartupFailure.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "Game/Behaviour/BattleTasks.h"
#include "Game/Unit/BattleComponents.h"
#include "Hotfix/Config/ConfigGenerator.h"
#include "Hotfix/Config/ErrorCodeConfig.h"
#include "Hotfix/Config/SoundVolConfig.h"
#include "Hotfix/Data/Analytics/AnalyticsModel.h"
#include "Hotfix/Data/Game/Model/GameRun.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Login/GameModelRegistry.h"
#include "Hotfix/Data/Login/LoginEvent.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "engine/Net/HttpClient.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/Net/Socket/SocketServices.h"
#include "Hotfix/SDK/SDKManager.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Utils/DateHelper.h"
#include "Hotfix/LocalData/Data/GuideData.h"
#include "Hotfix/LocalData/Data/Levels.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/Stage/HotfixEntry.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/Stage/StageServices.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "Hotfix/Utils/UIUtils.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "engine/Desktop/DesktopPlatform.h"
#include "engine/FrameLoop/Application.h"
#include "engine/FrameLoop/FramePacer.h"
#include "engine/UI/UITestDriver.h"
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

namespace {

constexpr const char* kUsageLine =
    "usage: client [--help] [--window | --headless] [--paced] [--screenshot PATH] [--settings PATH]\n"
    "              [--set key=value]... [--content DIR] [--data DIR] [--max-seconds N] [--battles N] [--tour]\n";
constexpr const char* kOptions =
    "  --window          shows the client in a desktop window (SDL2), the mouse as the finger; it runs\n"
    "                    until the window is closed (or the program quits, or --max-seconds pass)\n"
    "  --headless        no window (the default); frames run on a virtual clock as fast as they compute\n"
    "                    (waits on the network keep the real clock)\n"
    "  --paced           headless frames paced in real time at the target frame rate (the window always is)\n"
    "  --screenshot PATH with --window: writes the last frame as a PNG file before exiting\n"
    "  --settings PATH   the settings file (default: client.json in the content folder)\n"
    "  --set key=value   overrides one setting of the file (keys: see BaseLib/Module/ClientSettings.h)\n"
    "  --content DIR     the built-in content folder (default: $LB_CONTENT_DIR, else <exe dir>/content,\n"
    "                    else the build tree's <exe dir>/../content)\n"
    "  --data DIR        the writable data folder (default: $LB_DATA_DIR, else the user's data folder)\n"
    "  --max-seconds N   give up (exit code 2) when start-up has not ended after N real seconds (default\n"
    "                    30 headless, none with a window); after the hand-over, end the run after N seconds\n"
    "  --battles N       with a game server: after the log-in, a scripted player plays N battles from the\n"
    "                    home stage through the screens (the selected chapter; a new player's first one\n"
    "                    is the guided one); with --window it can be watched\n"
    "  --tour            with --battles: the player also tours the home before the first battle and\n"
    "                    after the last (every open tab, every entry of the main page), claiming and\n"
    "                    buying what it can, and says what the top bar shows at the end of each tour\n"
    "  --help            this text\n";

// The game side's entry object. It announces the hand-over once the init stage has read the
// content every later stage needs (tables, texts and font) and is ready: a damaged table or
// language table fails start-up before that.
class ClientEntry : public Hotfix::HotfixEntry {
public:
    void OnFrame() override {
        if (m_announced) return;
        const Hotfix::StageManager& stages = Hotfix::StageManager::Instance();
        const Hotfix::StageBase* current = stages.CurrentStage();
        if (stages.GetStage() == Hotfix::StageType::InitStage && current && current->Enabled) {
            m_announced = true;
            engine::Log::Info("client: start-up complete, the program is handed over to the game side");
        }
    }

private:
    bool m_announced = false;
};

// The parts of the game data the shell reaches through its seams.
void InstallGameData() {
    // Battle templates and behaviour trees name these types; they load with the game stage.
    Game::RegisterBattleComponents();
    Game::RegisterBattleTasks();
    Hotfix::StageServices::Installed().StartSdk = [] { Hotfix::SDKManager::Instance().Init(); };
    Hotfix::StageServices::Installed().RegisterTables = [] { Hotfix::ConfigGenerator::AddAllConfigs(); };
    Hotfix::StageServices::Installed().StartAnalytics = [] { Hotfix::AnalyticsModel::Instance().Init(); };
    Hotfix::RegisterGameModels();
    Hotfix::ServerDataManager::InstallDeviceIdRecovery();
    Hotfix::ScreensInstall::Install();
    Hotfix::GameRun::Install();
    Hotfix::DateHelper::SetServerDaySource([] { return Hotfix::HttpManager::Instance().GetServerDay(); });
    Hotfix::SoundManager::SetSoundVolRows([] {
        std::vector<Hotfix::SoundVolRow> rows;
        for (const Hotfix::SoundVolDef& d : Hotfix::SoundVolConfig::GetDefDic())
            rows.push_back({d.ID, d.SoundName, d.Volume, d.DelayTime, d.Max, d.ExcludeID});
        return rows;
    });
    Hotfix::UIExtensions::SetNumberText(Hotfix::UIUtils::NormalizeInteger);
    Hotfix::SocketServices::Installed().ErrorDescription = [](int32_t code) -> std::optional<std::string> {
        const Hotfix::ErrorCodeDef* row = Hotfix::ErrorCodeConfig::Get(code);
        if (!row) return std::nullopt;
        return row->Description;
    };
}

// The current stage's entry has ended without making it ready: it failed, or it stopped where a
// part of the game is not built yet (it said which in the log and on the loading view).
const Hotfix::StageBase* StoppedStage() {
    const Hotfix::StageBase* stage = Hotfix::StageManager::Instance().CurrentStage();
    return stage && stage->EntryEnded() ? stage : nullptr;
}

// What the saved record says of the player's progress, for the log.
std::string RecordSummary() {
    const Hotfix::UserData* user = Hotfix::LocalDataManager::Instance().UserData;
    if (!user) return "none";
    int32_t tasks = 0;
    for (const auto* list : {&user->taskData.dailyTask, &user->taskData.weeklyTask})
        for (const Hotfix::TaskCeil& task : *list) tasks += task.progress;
    int32_t attempts = 0;
    for (const Hotfix::Levels& level : user->levels)
        if (level.id == 1) attempts = level.times;
    int32_t gold = 0;
    for (const Hotfix::ItemData& item : user->Item)
        if (item.CId == Hotfix::ItemID::Gold) gold = item.Num;
    return "top chapter " + std::to_string(user->maxLevel) + ", win streak " + std::to_string(user->comboTimes) +
           ", pass keys " + std::to_string(user->royalPass ? user->royalPass->exp : 0) + ", task progress " +
           std::to_string(tasks) + ", chapter 1 attempts " + std::to_string(attempts) + ", gold " + std::to_string(gold);
}

// With --battles N, the road a player takes after the log-in, from the home stage the login window
// enters: N battles of the selected chapter, each started from the home window's play button as a
// player starts it - a new player's first through the first battle's guide - and home again after
// each. The scripted player plays it and keeps its counters; this says each step in the log, with
// the record as it stands back home. Done back home after the last battle.
class RoadLog {
public:
    explicit RoadLog(const Hotfix::ScriptedPlayer& player) : m_player(player) {}
    bool Enabled() const { return m_player.GetRoad().battlesWanted > 0; }
    bool Finished() const { return m_player.GetRoad().Done(); }
    // After each frame and move.
    void Update() {
        const Hotfix::ScriptedPlayer::Road& road = m_player.GetRoad();
        // Back home after one battle comes before the next one begins (both can move in one step).
        for (; m_ended < road.battlesEnded; ++m_ended)
            engine::Log::Info("client: back home after battle " + std::to_string(m_ended + 1) + "; " + RecordSummary());
        for (; m_started < road.battlesStarted; ++m_started) {
            const Hotfix::GuideModel* guide = Hotfix::GuideModel::Existing();
            const bool guided = guide && guide->GetCurrentGuide() == Hotfix::GuideId::EnterBattleScene &&
                                !guide->IsFinished(static_cast<int32_t>(Hotfix::GuideId::EnterBattleScene));
            engine::Log::Info("client: battle " + std::to_string(m_started + 1) + " begins" + (guided ? " (the first battle's guide)" : ""));
        }
    }

private:
    const Hotfix::ScriptedPlayer& m_player;
    int32_t m_started = 0;
    int32_t m_ended = 0;
};

// Watches the log-in the login window starts (the log-in model retries a failure on its own) and
// says in the log when the saved record is loaded. Done once the record has nothing the server
// lacks, so a run ends with its changes saved.
class LogInWatch {
public:
    // Listens from the first frame of the login stage on.
    void Attach() {
        if (m_attached || Hotfix::StageManager::Instance().GetStage() != Hotfix::StageType::LoginStage) return;
        m_attached = true;
        Hotfix::LoginModel::Instance().AddEventListener(Hotfix::LoginEvent::LoginResult,
                                                        [this](const Hotfix::BaseEvent& e) { OnResult(e); });
    }
    bool LoggedIn() const { return m_loggedIn; }
    bool Done() const {
        Hotfix::ServerDataManager& record = Hotfix::ServerDataManager::Instance();
        return m_loggedIn && !record.Dirty() && !record.UploadInFlight();
    }

private:
    void OnResult(const Hotfix::BaseEvent& e) {
        const auto* reply = e.Payload<Hotfix::HttpResponseData>();
        if (!reply) {
            engine::Log::Warning("client: the log-in to the game server failed; it is tried again");
            return;
        }
        if (m_loggedIn) return;  // a later log-in of the run (after a kick) loads nothing new
        m_loggedIn = true;
        const Hotfix::GuideData* guide = Hotfix::LocalDataManager::Instance().GuideData;
        int32_t logIns = 0;
        if (guide)
            for (const auto& t : guide->eventTrigger)
                if (t.name == "login_loaded") logIns = t.times;
        engine::Log::Info("client: logged in to the game server through the login window; the saved record counts " +
                          std::to_string(logIns) + " earlier log-ins");
        engine::Log::Info("client: the saved record: " + RecordSummary());
    }

    bool m_attached = false;
    bool m_loggedIn = false;
};

// The login stage is ready: its window is up and has started the log-in.
bool AtReadyLoginStage() {
    const Hotfix::StageManager& stages = Hotfix::StageManager::Instance();
    const Hotfix::StageBase* current = stages.CurrentStage();
    return stages.GetStage() == Hotfix::StageType::LoginStage && current && current->Enabled;
}

struct Arguments {
    bool help = false;
    std::optional<double> maxSeconds;
    bool window = false;
    bool paced = false;
    std::optional<std::string> screenshot;
    std::optional<std::string> settingsPath;
    std::vector<std::string> overrides;
    std::optional<std::string> contentDir;
    std::optional<std::string> dataDir;
    int32_t battles = 0;
    bool tour = false;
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
        if (arg == "--window" || arg == "--headless") {
            a.window = arg == "--window";
            continue;
        }
        if (arg == "--paced") {
            a.paced = true;
            continue;
        }
        if (arg == "--tour") {
            a.tour = true;
            continue;
        }
        const bool known = arg == "--max-seconds" || arg == "--screenshot" || arg == "--settings" || arg == "--set" || arg == "--content" ||
                           arg == "--data" || arg == "--battles";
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
            const double seconds = std::strtod(value.c_str(), &end);
            if (value.empty() || !end || *end != '\0' || !(seconds > 0) || seconds > 1e6) {
                error = "the value of --max-seconds must be a number of seconds above 0, not " + Shown(value);
                return std::nullopt;
            }
            a.maxSeconds = seconds;
        } else if (arg == "--battles") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || !end || *end != '\0' || n < 0 || n > 100) {
                error = "the value of --battles must be a number of battles from 0 to 100, not " + Shown(value);
                return std::nullopt;
            }
            a.battles = static_cast<int32_t>(n);
        } else if (arg == "--screenshot") {
            a.screenshot = value;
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
    if (a.screenshot && !a.window) {
        error = "--screenshot needs --window";
        return std::nullopt;
    }
    if (a.tour && a.battles == 0) {
        error = "--tour needs --battles";
        return std::nullopt;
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
    BaseLib::AssetBundleMgr::InstallPackedLayouts();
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
    const double maxSeconds = args->maxSeconds.value_or(args->window ? std::numeric_limits<double>::infinity() : 30);
    const int32_t versionFileCap = std::max(1, static_cast<int32_t>(std::min(maxSeconds, 1e6) / 3));
    if (BaseLib::DownloadMgr::VersionFileTimeOut() > versionFileCap && settings->useRemoteAssetBundle) {
        BaseLib::DownloadMgr::SetVersionFileTimeOut(versionFileCap);
        engine::Log::Info("client: the remote version file gets at most " + std::to_string(versionFileCap) +
                          " s of the start-up deadline");
    }

    // A start-up failure is shown on the loading view; a headless run ends with it.
    BaseLib::StartupFailure::SetHandler([](const std::string&) { engine::Device::Quit(); });
    // The window first, so that the first scene is laid out for its screen.
    engine::DesktopPlatform desktop;
    if (args->window && !desktop.Open()) {
        engine::Log::Error("client: the window cannot be opened");
        return 1;
    }
    engine::Time::SetTargetFrameRate(BaseLib::SetUpConfig::kTargetFrameRate);
    // The browser host's allow-list of accounts, for every login window made from now on.
    Hotfix::LoginWindow::SetConfiguredAccounts(settings->h5Accounts);
    InstallGameData();
    // On every way out of main: the windows let go of the models they observe before the models go.
    struct WindowsDisposedAtExit {
        ~WindowsDisposedAtExit() { Hotfix::WindowManager::Instance().DisposeWindows(); }
    } windowsDisposedAtExit;
    // The scripted player plays through the screens: the login window's keypad where a browser
    // host shows it and, with --battles, the road of battles from the home stage.
    const bool haveServer = settings->serverUrl.has_value();
    Hotfix::ScriptedPlayer player(haveServer ? args->battles : 0);
    player.GetRoad().tours = args->tour;
    if (args->battles > 0 && !haveServer)
        engine::Log::Warning("client: --battles needs a game server (the serverUrl setting); no battle is played");
    player.AddScreenPlays();
    RoadLog road(player);
    BaseLib::HotFixManager::SetEntryFactory([] { return std::make_unique<ClientEntry>(); });
    engine::SceneManager::AddScene("Start", [s = *settings] { return BuildStartScene(s); });
    if (!engine::SceneManager::LoadScene("Start")) {
        engine::Log::Error("client: the first scene cannot be loaded");
        return 1;
    }
    // The window paces frames to the display; headless they run on the virtual clock unless
    // --paced. A reply in flight is waited for on the real clock, one frame at most before each
    // frame, so that the game's clocks never run ahead of a server that is answering.
    engine::FramePacer pacer(args->window || args->paced ? engine::FramePacer::Clock::RealTime : engine::FramePacer::Clock::Virtual);
    pacer.SetIdleWait([](std::chrono::nanoseconds interval) { engine::HttpClient::Instance().WaitForCompletion(interval); });
    // The player's gestures run the loop's own frames (paced, shown), between two of its frames.
    engine::UITestDriver driver;
    driver.SetFrameRunner([&pacer] { pacer.RunFrame(); });
    const auto began = std::chrono::steady_clock::now();
    const auto realSeconds = [&began] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    // Headless, a stage that stopped ends the run once the record is saved (a stop before any
    // log-in at once); in the window it stays shown until it is closed, or until the battles asked
    // for are played.
    LogInWatch logIn;
    const auto done = [&] {
        logIn.Attach();
        if (engine::Device::QuitRequested() || realSeconds() > maxSeconds) return true;
        if (road.Enabled()) {
            const Hotfix::StageBase* stopped = StoppedStage();
            if (stopped && (stopped->EntryFailed() || !logIn.LoggedIn())) return true;
            return road.Finished() && logIn.Done();
        }
        if (args->window) return false;
        const Hotfix::StageBase* stopped = StoppedStage();
        if (stopped && (stopped->EntryFailed() || !logIn.LoggedIn())) return true;
        if (!haveServer && AtReadyLoginStage()) return true;
        return stopped && logIn.Done();
    };
    bool ended = false;
    for (;;) {
        pacer.RunFrame();
        road.Update();
        if (done()) {
            ended = true;
            break;
        }
        if (engine::Application::IsQuitting()) break;
        if (!player.Step(driver)) break;  // a move a player could not make: logged by the player
        road.Update();
    }
    // The record's last changes go to its local copy and to the server (RecordFlusher), given a
    // moment to arrive.
    engine::Application::Quit();
    for (int i = 0; i < 30 && Hotfix::ServerDataManager::Instance().UploadInFlight(); ++i)
        engine::HttpClient::Instance().WaitAndDispatch(std::chrono::milliseconds(100));
    if (args->screenshot && !desktop.SaveScreenshot(*args->screenshot)) ended = false;
    desktop.Close();
    if (BaseLib::StartupFailure::HasFailed()) {
        engine::Log::Error("client: start-up failed: " + BaseLib::StartupFailure::Message());
        return 1;
    }
    if (player.Failed()) {
        engine::Log::Error("client: the scripted player stopped: " + player.Failure());
        return 2;
    }
    if (road.Enabled() && (!StoppedStage() || !StoppedStage()->EntryFailed())) {
        if (road.Finished() && logIn.Done()) {
            // Without the device id in the data folder the next run is a new player; without the
            // local copy, changes the server has not taken are lost.
            const bool idKept = engine::Device::DeviceIdKept();
            if (!idKept || Hotfix::ServerDataManager::Instance().LocalCopyFailing()) {
                engine::Log::Error("client: the battles are played, but the data folder " + engine::Paths::DataRoot() +
                                   " cannot be written: " +
                                   (idKept ? "the local copy of the record is not kept, so changes the server lacks cannot be kept"
                                           : "the progress of this run cannot be kept (the next run is a new player)") +
                                   "; exiting");
                return 1;
            }
            engine::Log::Info("client: the player made " + std::to_string(player.MovesMade()) + " moves");
            engine::Log::Info("client: the battles are played and the record is saved; exiting");
            return 0;
        }
        if (args->window && !engine::Device::QuitRequested() && realSeconds() > maxSeconds) {
            engine::Log::Info("client: ran for the time given (--max-seconds) while the battles were played; exiting");
            return 0;
        }
        engine::Log::Error("client: the battles did not end in time");
        return 2;
    }
    if (const Hotfix::StageBase* stopped = StoppedStage()) {
        const std::string name = Hotfix::StageTypeName(stopped->Type());
        if (stopped->EntryFailed()) {
            engine::Log::Error("client: the " + name + " failed; exiting");
            return 1;
        }
        const bool unsaved = logIn.LoggedIn() && !logIn.Done();
        if (unsaved) engine::Log::Error("client: the saved record did not reach the game server in time");
        engine::Log::Info("client: the game stops at the " + name + "; exiting");
        return unsaved ? 2 : 0;
    }
    if (!args->window && !haveServer && AtReadyLoginStage()) {
        engine::Log::Info("client: no game server is set (the serverUrl setting): the client stops at the login stage; exiting");
        return 0;
    }
    if (!args->window && haveServer && BaseLib::HotFixManager::Entry() && !logIn.Done()) {
        engine::Log::Error("client: the log-in to the game server did not succeed in time");
        return 2;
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
