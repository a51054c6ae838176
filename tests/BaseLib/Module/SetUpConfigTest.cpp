// The start-up object and the content module: the start-up order, the loading of the local
// content before the hand-over, when the remote content is (not) asked, and the frame clock of
// the timer heap.
#include "BaseLib/Module/SetUpConfig.h"

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/Download/UpdateTestSupport.h"
#include "BaseLib/HotfixInit/SetupHotfixModule.h"
#include "BaseLib/Module/AssetBundleUpdateModule.h"
#include "BaseLib/Module/ModuleManager.h"
#include "BaseLib/Module/StartupFailure.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/MiniGameSDK.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/GameLogTool.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Paths.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "support/LogCapture.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/RichText.h"
#include "engine/UI/UITestDriver.h"
#include "BaseLib/UI/RegisterUIComponents.h"

#include <fstream>
#include <sstream>

namespace {

using BaseLib::AssetBundleMgr;
using BaseLib::ModuleManager;
using BaseLib::SetUpConfig;

// What the game side saw when it was handed the program.
struct HandOver {
    std::vector<std::string> events;
    std::string contentVersion;
    // The defaults of this and the next field are the opposite of what the tests expect, so a
    // hand-over that never took place cannot pass as a good one.
    bool bundleLoader = false;
    bool checkingUpdate = true;
};

// Writes into the fixture's record through a reference, because the entry itself is created by the
// factory and passed out of the test's reach. Assigning an empty record to handOver keeps the
// reference valid.
class RecordingEntry : public BaseLib::HotfixBaseEntry {
public:
    explicit RecordingEntry(HandOver& h) : m_h(h) {}
    // Takes a snapshot at the very moment of the hand-over; asking later would also accept content
    // that became ready too late.
    void OnCreated() override {
        m_h.events.push_back("created");
        m_h.contentVersion = AssetBundleMgr::Instance().LatestAssetVersion();
        m_h.bundleLoader = dynamic_cast<BaseLib::BundleResLoader*>(BaseLib::ResourceManager::GetLoader()) != nullptr;
        // The instance is tested first; without a start-up object the answer is false.
        m_h.checkingUpdate = SetUpConfig::Instance() && SetUpConfig::Instance()->IsCheckingUpdate();
    }
    void OnFirstFrame() override { m_h.events.push_back("first frame"); }

private:
    HandOver& m_h;
};

// The start-up switches a test varies, copied into the component by AddStartUpObject before it is
// attached.
struct Settings {
    bool openDebug = true;
    bool showFPS = false;
    bool remote = false;
    std::string url;

    static Settings Debug(bool openDebug, bool showFPS) {
        Settings s;
        s.openDebug = openDebug;
        s.showFPS = showFPS;
        return s;
    }
    static Settings Remote(bool remote, std::string url) {
        Settings s;
        s.remote = remote;
        s.url = std::move(url);
        return s;
    }
};

// Each test gets a built-in content folder of version 1.0.0 with one package, a writable folder
// and a recording entry in place of the game side.
class SetUpConfigTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        ResetStartUp();
        // Both roots are set before a start-up object exists, because its Init takes the content
        // folders from them.
        engine::Paths::SetContentRoot(builtIn);
        engine::Paths::SetDataRoot(writable);
        contentfolder::FolderLayout layout;
        layout.resVersion = "1.0.0";
        layout.packages = {{"common", {}, {{"text/welcome", engine::AssetKind::Text, "hi"}}, "", ""}};
        contentfolder::WriteFolder(builtIn, layout);
        // Installed after ResetStartUp, which resets the hot-fix manager; the loops below likewise
        // install it again after each reset. The factory captures the fixture, so it must not
        // outlive it.
        BaseLib::HotFixManager::SetEntryFactory([this] { return std::make_unique<RecordingEntry>(handOver); });
    }
    void TearDown() override {
        // The scene goes first, so that no component is left running on singletons that are being
        // reset.
        engine::Application::Reset();
        ResetStartUp();
        // One test stops the scaled clock; left at 0 it would freeze the timers of the next.
        engine::Time::SetTimeScale(1);
        engine::Input::Reset();  // multi-touch back on
        engine::HttpClient::Instance().Shutdown();
        engine::Paths::ResetToDefaults();
        ContentFixture::TearDown();
    }
    // Resets the start-up singletons by hand, since they live as long as the process. The tests
    // that start the program several times call it between rounds.
    static void ResetStartUp() {
        SetUpConfig::ResetForTests();
        ModuleManager::ResetForTests();
        BaseLib::HotFixManager::ResetForTests();
        BaseLib::DownloadMgr::ResetForTests();
        BaseLib::AdSDK::ResetForTests();
        BaseLib::MiniGameSDK::ResetForTests();
        BaseLib::TimerHeap::Reset();
        BaseLib::Loading::ResetForTests();
        BaseLib::StartupFailure::ResetForTests();
    }
    // The loading view of the built-in layouts ("UIRoot"), whose text and bar a test can read.
    static void UseLoadingLayout() {
        // The layout names its components by text, so they must be registered before it is
        // instantiated.
        BaseLib::RegisterUIComponents();
        engine::Layouts::SetSource([](const std::string& name) -> std::optional<std::string> {
            std::ifstream f(std::string(LB_SOURCE_DIR "/content/ui/") + name + ".json", std::ios::binary);
            // A file that cannot be opened is reported as an unknown layout.
            if (!f) return std::nullopt;
            std::stringstream text;
            text << f.rdbuf();
            return text.str();
        });
        // A fatal assertion is allowed here because the function returns void. It leaves only this
        // helper, and the calling test goes on.
        ASSERT_NE(engine::Layouts::Instantiate("UIRoot"), nullptr);
    }
    static constexpr const char* kView = "UIRoot/UICanvas/Loading";

    // The first scene as the client builds it: the loading view, then the start-up object.
    SetUpConfig* StartScene(const Settings& s) {
        // The view has to exist before the start-up object, whose Init shows it at once. The nodes
        // are bare, without text or image, which is enough for tests that do not read the view.
        engine::GameObject* loading = engine::GameObject::CreateUI("Loading");
        engine::GameObject::CreateUI("ContentText", loading->transform());
        engine::GameObject::CreateUI("Bar", engine::GameObject::CreateUI("Progress", loading->transform())->transform());
        engine::GameObject::CreateUI("FirstNode", loading->transform());
        return AddStartUpObject(s);
    }
    SetUpConfig* AddStartUpObject(const Settings& s) {
        // The component is filled in before it is attached, because Init runs inside AddComponent;
        // a switch set afterwards would come too late.
        auto config = std::make_unique<SetUpConfig>();
        config->openDebug = s.openDebug;
        config->showFPS = s.showFPS;
        config->useRemoteAssetBundle = s.remote;
        config->gameAssetRemoteUrl = s.url;
        return static_cast<SetUpConfig*>(engine::GameObject::Create("SetUp")->AddComponent(std::move(config)));
    }
    // Two events, "created" and "first frame", make a complete hand-over. The result is false if
    // they do not come before PumpUntil gives up.
    bool RunToHandOver() {
        return updatetest::PumpUntil([&] { return handOver.events.size() >= 2; });
    }

    HandOver handOver;
    testsupport::LogCapture log;
};

TEST_F(SetUpConfigTest, StartUpRunsInItsFixedOrderAndHandsOverAfterTheLocalContent) {
    // Both switches are off: no log and no on-screen tool, which the checks on EnableLog and
    // GameLogTool rely on.
    SetUpConfig* config = StartScene(Settings::Debug(false, false));
    ASSERT_NE(config, nullptr);
    // Init has run inside the creation of the start-up object.
    EXPECT_EQ(SetUpConfig::Instance(), config);
    EXPECT_TRUE(log.Contains("MiniGameSDK.Init() => the analytics SDK started"));
    EXPECT_TRUE(BaseLib::AdSDK::Instance().IsInitialized());
    EXPECT_FALSE(BaseLib::Logger::EnableLog);
    EXPECT_EQ(config->hotFixType, BaseLib::LoadDllType::Direct);
    EXPECT_TRUE(config->useAssetBundle);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    // The object has been moved to the kept scene, away from the one it was created in.
    EXPECT_EQ(config->gameObject()->GetScene(), engine::SceneManager::KeptScene());
    EXPECT_EQ(BaseLib::AssetBundleConst::BuiltInFolder(), builtIn);
    EXPECT_EQ(BaseLib::AssetBundleConst::WritableFolder(), writable);
    EXPECT_EQ(config->gameObject()->GetComponent<BaseLib::GameLogTool>(), nullptr);
    // The content module runs; the hand-over module waits for it.
    auto& modules = ModuleManager::Instance();
    // No frame has run yet, so the check sees the queue as Init left it: the content module
    // current and one module waiting.
    EXPECT_NE(dynamic_cast<BaseLib::AssetBundleUpdateModule*>(modules.CurrentModule()), nullptr);
    EXPECT_EQ(modules.WaitingCount(), 1);
    EXPECT_TRUE(config->IsCheckingUpdate());
    EXPECT_TRUE(handOver.events.empty());

    ASSERT_TRUE(RunToHandOver());
    EXPECT_EQ(handOver.events, (std::vector<std::string>{"created", "first frame"}));
    // This is the resVersion that SetUp wrote, so it was read from the built-in folder.
    EXPECT_EQ(handOver.contentVersion, "1.0.0");  // the local content was ready before the hand-over
    EXPECT_TRUE(handOver.bundleLoader);
    EXPECT_FALSE(handOver.checkingUpdate);
    EXPECT_EQ(modules.CurrentModule(), nullptr);
    EXPECT_EQ(modules.WaitingCount(), 0);
    EXPECT_NE(engine::GameObject::Find("HotFixMono"), nullptr);
    EXPECT_FALSE(BaseLib::Logger::EnableLog);
}

TEST_F(SetUpConfigTest, TheOnScreenToolSwitchesTheLogBackOnWhenItStarts) {
    SetUpConfig* config = StartScene(Settings::Debug(false, true));
    // Init adds the tool at once, but its start waits for the next frame, which is why the log is
    // still off here and on after one frame.
    EXPECT_NE(config->gameObject()->GetComponent<BaseLib::GameLogTool>(), nullptr);
    EXPECT_FALSE(BaseLib::Logger::EnableLog);  // off from the logger step until the tool starts
    engine::Application::RunFrame(engine::Application::kDefaultFrameDelta);
    EXPECT_TRUE(BaseLib::Logger::EnableLog);
}

TEST_F(SetUpConfigTest, TheRemoteContentIsAskedOnlyWhenSwitchedOnAndTheDeviceHasANetwork) {
    struct Case {
        const char* what;
        bool remote;
        engine::NetworkReachability network;
        bool asked;
    };
    // A request needs both the switch and a network. The carrier counts as a network just like the
    // local area.
    const Case cases[] = {
        {"remote content off", false, engine::NetworkReachability::ViaLocalArea, false},
        {"no network", true, engine::NetworkReachability::NotReachable, false},
        {"remote content on over the carrier", true, engine::NetworkReachability::ViaCarrier, true},
        {"remote content on", true, engine::NetworkReachability::ViaLocalArea, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server for each row, so its request count starts from zero.
        updatetest::ContentServer server;
        BaseLib::ResVersion remote;
        // The same version as the local content, so the check ends after the version file: one
        // request, the "up to date" message and no download.
        remote.SetVersion("1.0.0");
        server.Put("/Android/Ver.dis", remote.SerializeObject());
        // Set before the start-up object is created, since the start-up decides from it whether to
        // ask the server.
        engine::Device::SetInternetReachability(c.network);
        log.Clear();
        SetUpConfig* config = StartScene(Settings::Remote(c.remote, server.BaseUrl()));
        ASSERT_TRUE(RunToHandOver());
        // Without the switch or without a network the server must not be contacted at all, not
        // merely be ignored.
        EXPECT_EQ(server.TotalRequests(), c.asked ? 1 : 0);
        EXPECT_EQ(log.CountOf("DownloadMgr.CheckRemote() => 当前已是最新的资源,不需要更新!"), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_GT(config->CheckUpdateTime(), 0.0f);  // the check spanned frames
        }
        engine::Application::Reset();
        ResetStartUp();
        AssetBundleMgr::ResetForTests();
        engine::Device::ResetForTests();
        // RunToHandOver waits for two events, so the ones from this row would end the next wait
        // before its start-up had run.
        handOver = {};
        // ResetStartUp has reset the hot-fix manager, so the next row needs its factory again.
        BaseLib::HotFixManager::SetEntryFactory([this] { return std::make_unique<RecordingEntry>(handOver); });
    }
}

TEST_F(SetUpConfigTest, ASecondStartUpObjectIsRefusedAndStaysInert) {
    SetUpConfig* first = StartScene({});
    SetUpConfig* second = AddStartUpObject({});
    EXPECT_EQ(log.CountErrors("SetUpConfig is a singleton, can not bind to GameObject more than one."), 1);
    EXPECT_EQ(SetUpConfig::Instance(), first);
    // Init sets this switch on, as the first test shows, so false means that Init never ran here.
    EXPECT_FALSE(second->useAssetBundle);  // no Init for it
    // Only the first one drives the timer heap: a timer due at 80 ms has not fired after 50 ms.
    int fired = 0;
    // With an interval of 0 the timer fires once. Three frames make about 50 ms and six about 100
    // ms, so 80 ms lies between the checks. If the second object drove the heap as well, three
    // frames would already count as 100 ms.
    BaseLib::TimerHeap::AddTimer(80, 0, [&] { ++fired; });
    engine::Application::RunFrames(3);
    EXPECT_EQ(fired, 0);
    engine::Application::RunFrames(3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(second->DeltaTime(), 0.0f);
}

TEST_F(SetUpConfigTest, TimersRunOnTheScaledFrameClockOfTheStartUpObject) {
    StartScene({});
    int fired = 0;
    BaseLib::TimerHeap::AddTimer(100, 0, [&] { ++fired; });
    // With a scale of 0 a whole second passes without adding anything to the timer's clock, so the
    // 100 ms are not reached.
    engine::Time::SetTimeScale(0);
    engine::Application::Advance(1.0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(SetUpConfig::Instance()->DeltaTime(), 0.0f);
    engine::Time::SetTimeScale(1);
    // 200 ms at normal scale pass the 100 ms mark, and the count stays at 1 because the timer does
    // not repeat.
    engine::Application::Advance(0.2);
    EXPECT_EQ(fired, 1);
}

}  // namespace

TEST_F(SetUpConfigTest, TheLoadingViewShowsAtOnceThenTheCheckThenFillsTheBarToThirtyPercent) {
    UseLoadingLayout();
    engine::UITestDriver ui;
    const std::string view = kView;
    // The first node is the picture shown before start-up; checking it here makes its
    // disappearance below meaningful.
    ASSERT_TRUE(ui.IsShown(view + "/FirstNode"));

    // No frame runs between this and the next checks, so the change of view must come from Init
    // itself.
    AddStartUpObject(Settings::Debug(true, false));
    EXPECT_TRUE(ui.IsShown(view));
    EXPECT_FALSE(ui.IsShown(view + "/FirstNode"));

    ASSERT_TRUE(RunToHandOver());
    EXPECT_EQ(ui.Text(view + "/ContentText"), "Checking update ...");
    EXPECT_TRUE(ui.IsShown(view + "/Progress"));
    // The bar moves towards its target over time, so two seconds are given for it to settle.
    engine::Application::Advance(2.0);
    // The fill is optional and must be present before the next line reads it.
    ASSERT_TRUE(ui.Fill(view + "/Progress/Bar").has_value());
    EXPECT_NEAR(*ui.Fill(view + "/Progress/Bar"), 0.3f, 0.01f);
    engine::Layouts::SetSource({});
}

TEST_F(SetUpConfigTest, BeforeTheLocalContentIsReadTheViewShowsAnEmptyTextAndNoBar) {
    BaseLib::RegisterUIComponents();
    engine::GameObject* loading = engine::GameObject::CreateUI("Loading");
    // Built by hand with a real text and image, unlike StartScene, because this test reads what
    // the view shows.
    auto* text = engine::GameObject::CreateUI("ContentText", loading->transform())->AddComponent<engine::RichText>();
    // A marker: the empty text expected below can then only come from ShowLoading.
    text->SetText("splash");
    engine::GameObject* progress = engine::GameObject::CreateUI("Progress", loading->transform());
    engine::GameObject::CreateUI("Bar", progress->transform())->AddComponent<engine::Image>();
    engine::GameObject::CreateUI("FirstNode", loading->transform());
    // Comes before ShowLoading, in the order that start-up uses, so the view is known when
    // something is to be shown.
    BaseLib::Loading::InitLoadingView();
    BaseLib::Loading::ShowLoading("", -2, true);  // what Init shows first
    EXPECT_EQ(text->GetText(), "");
    // ActiveSelf looks at the node's own switch, so it proves that the progress node was turned
    // off and not just a parent.
    EXPECT_FALSE(progress->ActiveSelf());
}

TEST_F(SetUpConfigTest, DamagedBuiltInContentIsAFailureShownOnTheLoadingViewAndNothingIsHandedOver) {
    namespace fs = std::filesystem;
    // The content of the platform lies one folder below the root, and the messages expected below
    // quote these full paths.
    const fs::path copy = fs::path(builtIn) / "Android";
    const fs::path common = copy / "GameRes" / "common";
    struct Case {
        const char* what;
        // Run on the intact folder just before the start-up, so each row shows the effect of one
        // kind of damage.
        std::function<void()> damage;
        std::string shown;  // part of the message
    };
    const Case cases[] = {
        {"no content folder", [&] { fs::remove_all(builtIn); },
         "the built-in content folder " + copy.string() + "/ does not exist"},
        {"an empty content folder", [&] { fs::remove_all(copy); fs::create_directories(copy); },
         "the built-in version file " + (copy / "Ver.dis").string() + " is missing"},
        {"a truncated package", [&] { fs::resize_file(common, 100); }, "the package " + common.string() + " holds 100 bytes"},
        {"a missing package", [&] { fs::remove(common); }, "the package " + common.string() + " is missing or unreadable"},
        {"an unreadable package index", [&] { contentfolder::WriteText(copy / "ABAssetsInfo.dis", "\x1b[2J\x01\xff|x\n\x07"); },
         "the built-in package index " + (copy / "ABAssetsInfo.dis").string() + " is missing, unreadable or lists no package"},
        {"a broken manifest",
         [&] {
             // Writes the folder again with the same package but a broken manifest, so the
             // manifest is the cause of the failure and not the package.
             contentfolder::FolderLayout broken;
             broken.brokenManifest = true;
             broken.packages = {{"common", {}, {{"text/welcome", engine::AssetKind::Text, "hi"}}, "", ""}};
             contentfolder::WriteFolder(builtIn, broken);
         },
         "the package manifest " + (copy / "GameRes" / "GameRes").string() + " cannot be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to precede AddStartUpObject, whose start-up reads the folder.
        c.damage();
        std::vector<std::string> handled;
        // The handler refers to a variable of this round; ResetStartUp at the end of the round
        // comes before that variable goes away.
        BaseLib::StartupFailure::SetHandler([&](const std::string& m) { handled.push_back(m); });
        UseLoadingLayout();
        engine::UITestDriver ui;
        log.Clear();
        AddStartUpObject({});
        // The frame limit keeps a start-up that neither fails nor finishes from hanging the test.
        EXPECT_TRUE(updatetest::PumpUntil([] { return BaseLib::StartupFailure::HasFailed(); }, 200));
        // Some more frames, so that a late hand-over or a second failure message would still be
        // caught by the checks that follow.
        engine::Application::RunFrames(5);
        EXPECT_TRUE(handOver.events.empty());  // nothing is handed over
        // Fatal, because the lines below read the first entry. Exactly one message is expected,
        // however many steps notice the damage.
        ASSERT_EQ(handled.size(), 1u);
        EXPECT_NE(handled[0].find(c.shown), std::string::npos) << handled[0];
        // The view shows the same words as the handler received, so the player and the log tell
        // one story.
        EXPECT_EQ(ui.Text(std::string(kView) + "/ContentText"), handled[0]);
        EXPECT_FALSE(ui.IsShown(std::string(kView) + "/Progress"));
        EXPECT_GE(log.CountErrors(c.shown), 1);
        EXPECT_FALSE(log.Contains("\x1b"));  // the index's bytes reach the log escaped

        engine::Application::Reset();
        ResetStartUp();
        AssetBundleMgr::ResetForTests();
        // A new record for the next round, so "nothing is handed over" is judged on that round
        // alone.
        handOver = {};
        BaseLib::HotFixManager::SetEntryFactory([this] { return std::make_unique<RecordingEntry>(handOver); });
        contentfolder::FolderLayout layout;
        layout.packages = {{"common", {}, {{"text/welcome", engine::AssetKind::Text, "hi"}}, "", ""}};
        // Removed before it is written again, so no leftover of the damage, such as the odd index
        // file, reaches the next row.
        fs::remove_all(builtIn);
        contentfolder::WriteFolder(builtIn, layout);
    }
    // Clears the source that UseLoadingLayout installed, so later tests do not find these layouts.
    engine::Layouts::SetSource({});
}
