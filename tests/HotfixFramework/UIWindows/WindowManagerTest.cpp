/*
 * Plays scripted sequences of opens, closes and load outcomes on one window layer and compares the
 * refresh order, the current window, the hide stack and the visible objects. Each step is a string
 * that is turned into a call on the window manager, on the scripted loader or on the frame loop.
 * The test windows report refreshes through a shared pointer, which has to be set before one of
 * them is shown. Further tests check registration and refused ids, and how screen sizes change the
 * scale factor and the camera.
 */
#include "HotfixFramework/UIWindows/WindowManager.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HotfixFramework/support/ShellFixture.h"
#include "engine/Platform/Device.h"
#include "engine/Rendering/Camera.h"
#include "support/LogCapture.h"

namespace {

using Hotfix::WindowLayer;
using Hotfix::WindowManager;

// Where TestWindow::Refresh writes. The manager owns the windows, so they reach the running test's
// vector through this pointer; it is null between tests.
std::vector<std::string>* g_trace = nullptr;

// A window of the scenarios: "A" .. "D" with ids 10 .. 13 on the Bottom layer; A and B stack.
class TestWindow : public Hotfix::UIWindowBase {
public:
    // The base class is initialised before the members, so "Test/" + name is built before name is
    // moved from.
    TestWindow(std::string name, uint32_t id, bool stack)
        : UIWindowBase("Test/" + name), m_name(std::move(name)), m_id(id), m_stack(stack) {}
    uint32_t WindowId() const override { return m_id; }
    WindowLayer Layer() const override { return WindowLayer::Bottom; }
    bool Stack() const override { return m_stack; }
    // Records the name and first argument, "A:1" for an open with "1". A window brought back from
    // the hide stack gets no arguments and records just "A:".
    void Refresh(const engine::Args& arg) override { g_trace->push_back(m_name + ":" + engine::ArgAt<std::string>(arg, 0)); }

protected:
    void ParseComponent() override {}

private:
    std::string m_name;
    uint32_t m_id;
    bool m_stack;
};

// Adds no behaviour; it is a separate class so that the typed look-up can be checked against the
// registered window's real type.
class OtherWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
};

struct Scenario {
    const char* what;
    std::vector<std::string> steps;  // "open A x", "close A", "hold A", "release A", "fail A", "frame"
    // Each entry is followed by a space, the last one too: "A:1 B:2 ".
    const char* trace;               // the refreshes, in order
    const char* current;             // the Bottom layer's current window, "-" for none
    const char* hideStack;           // bottom first
    const char* shown;               // the windows whose objects are active, A..D
};

class WindowScenarioTest : public shelltest::ShellFixture, public ::testing::WithParamInterface<Scenario> {
protected:
    // The base set-up must come first, because it creates the loader that receives the four
    // layouts. Their paths have to match the window names: "Test/A" is loaded from
    // "UI/Test/A.prefab".
    void SetUp() override {
        ShellFixture::SetUp();
        g_trace = &trace;
        WindowManager& wm = Windows();
        for (const char* n : {"A", "B", "C", "D"}) {
            loader->Put(std::string("UI/Test/") + n + ".prefab", engine::AssetKind::Layout,
                        std::string(R"({"root": {"name": ")") + n + R"("}})");
        }
        wm.RegisterWindow(10, std::make_unique<TestWindow>("A", 10, true));
        wm.RegisterWindow(11, std::make_unique<TestWindow>("B", 11, true));
        wm.RegisterWindow(12, std::make_unique<TestWindow>("C", 12, false));
        wm.RegisterWindow(13, std::make_unique<TestWindow>("D", 13, false));
    }
    // The pointer is cleared only after the base has reset the window manager, so it stays valid
    // for as long as the windows exist.
    void TearDown() override {
        ShellFixture::TearDown();
        g_trace = nullptr;
    }
    // Maps a letter to its id, "C" to 10 + 2 = 12; NameOf goes the other way, 13 to "D", and gives
    // "-" for no window.
    static uint32_t Id(const std::string& n) { return 10 + static_cast<uint32_t>(n[0] - 'A'); }
    static std::string NameOf(const Hotfix::UIWindowBase* w) {
        if (!w) return "-";
        return std::string(1, static_cast<char>('A' + (w->WindowId() - 10)));
    }
    // Missing words stay empty, so "frame" has no name and "open A" passes an empty string as its
    // argument.
    void Run(const std::string& step) {
        std::istringstream in(step);
        std::string op, name, arg;
        in >> op >> name >> arg;
        WindowManager& wm = WindowManager::Instance();
        const std::string path = "UI/Test/" + name + ".prefab";
        // The open is started but not awaited, so the following steps can close, re-open or
        // displace the window while its load is still pending.
        if (op == "open") engine::Fire(wm.OpenWindow(Id(name), engine::MakeArgs(arg)));
        else if (op == "close") wm.CloseWindow(Id(name));
        else if (op == "hold") loader->Hold(path);
        else if (op == "release") loader->Release(path);
        else if (op == "fail") loader->Fail(path);
        else if (op == "frame") Frames(2);
    }
    std::vector<std::string> trace;
};

TEST_P(WindowScenarioTest, Runs) {
    const Scenario& s = GetParam();
    testsupport::LogCapture log;
    for (const auto& step : s.steps) Run(step);
    // Lets pending work finish, so a scenario may end directly on a release, a close or an open.
    Frames(2);
    WindowManager& wm = WindowManager::Instance();
    std::string gotTrace, stack, shown;
    for (const auto& t : trace) gotTrace += t + " ";
    for (uint32_t id : wm.HideStack(WindowLayer::Bottom)) stack += NameOf(wm.GetWindow(id));
    // Going through the ids upwards gives the letters in alphabetical order, whatever the order of
    // opening. A window that was never loaded has no display object, hence the null check.
    for (uint32_t id = 10; id <= 13; ++id) {
        engine::GameObject* go = wm.GetWindow(id)->DisplayObject();
        if (go && go->ActiveInHierarchy()) shown += NameOf(wm.GetWindow(id));
    }
    EXPECT_EQ(gotTrace, s.trace) << s.what;
    EXPECT_EQ(NameOf(wm.CurrentWindow(WindowLayer::Bottom)), s.current) << s.what;
    EXPECT_EQ(stack, s.hideStack) << s.what;
    EXPECT_EQ(shown, s.shown) << s.what;
}

// In the second scenario, opening B pushes A, and re-opening A pushes B, giving "AB". When B is
// opened again, A is displaced a second time but is already on the stack, so it stays "AB" and not
// "ABA". B is then current while its id is still on the stack.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowScenarioTest,
    ::testing::Values(
        Scenario{"B displaces A; closing B brings A back with empty arguments",
                 {"open A 1", "frame", "open B 2", "frame", "close B", "frame"}, "A:1 B:2 A: ", "A", "", "A"},
        Scenario{"a displaced id is pushed once",
                 {"open A 1", "frame", "open B 2", "frame", "open A 3", "frame", "open B 4", "frame"},
                 "A:1 B:2 A:3 B:4 ", "B", "AB", "B"},
        Scenario{"a window that does not stack stays visible beside the next",
                 {"open C 1", "frame", "open A 2", "frame"}, "C:1 A:2 ", "A", "", "AC"},
        Scenario{"re-opens during the first load show once, with the newest arguments",
                 {"hold A", "open A 1", "open A 2", "open A 3", "release A"}, "A:3 ", "A", "", "A"},
        Scenario{"a window displaced during its load stays hidden until it comes back",
                 {"hold A", "open A 1", "open B 2", "frame", "release A", "frame", "close B"}, "B:2 A: ", "A", "", "A"},
        Scenario{"closed during the first load: nothing shown; the next open loads again",
                 {"hold A", "open A 1", "close A", "release A", "frame", "open A 2"}, "A:2 ", "A", "", "A"},
        Scenario{"closed and re-opened during the first load: the load goes on and shows the re-open",
                 {"hold A", "open A 1", "close A", "open A 2", "release A"}, "A:2 ", "A", "", "A"},
        Scenario{"closing a stacking window that is not current leaves the layer and its stack alone",
                 {"open A 1", "frame", "open B 2", "frame", "close A"}, "A:1 B:2 ", "B", "A", "B"},
        Scenario{"a failed layout leaves it not current; the window it displaced comes back",
                 {"fail B", "open A 1", "frame", "open B 2", "frame"}, "A:1 A: ", "A", "", "A"},
        Scenario{"closing the other of two non-stacking windows keeps the current one",
                 {"open C 1", "frame", "open D 2", "frame", "close C"}, "C:1 D:2 ", "D", "", "D"}),
    [](const auto& info) { return std::to_string(info.index); });

class WindowManagerTest : public shelltest::ShellFixture {};

TEST_F(WindowManagerTest, RegistrationLookUpAndRefusals) {
    testsupport::LogCapture log;
    std::vector<std::string> trace;
    // This fixture has no trace of its own, so a local vector is used; the pointer must be cleared
    // before that vector goes out of scope.
    g_trace = &trace;
    WindowManager& wm = Windows();
    wm.RegisterWindow(20, std::make_unique<OtherWindow>("X", 20, true));
    wm.RegisterWindow(20, std::make_unique<TestWindow>("Y", 20, true));
    EXPECT_EQ(log.CountContaining("重复注册Module, window id:20"), 1);
    EXPECT_NE(wm.GetWindow<OtherWindow>(20), nullptr);  // the first registration holds
    EXPECT_EQ(wm.GetWindow<Hotfix::TipWindow>(20), nullptr);  // another class: none
    EXPECT_EQ(wm.GetWindow<OtherWindow>(99), nullptr);

    // An unregistered id is refused at once: the task is already done without a frame having run,
    // and one error is logged.
    engine::Task<> open = wm.OpenWindow(99, {});
    EXPECT_TRUE(open.IsDone());
    EXPECT_EQ(log.CountErrors("打开Window失败，windowId:99未注册"), 1);
    wm.CloseWindow(99u);  // nothing
    g_trace = nullptr;
}

// One screen size in pixels with the expected match value, adapter factor, field of view in
// degrees and orthographic size.
struct ScreenCase {
    int width, height;
    float match, factor, fov, ortho;
};

class ScreenAdaptationTest : public shelltest::ShellFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenAdaptationTest, MatchFactorAndCamera) {
    const ScreenCase& c = GetParam();
    // The size is set before the manager is initialised and before anything is computed from it,
    // so every value below belongs to this screen.
    engine::Device::SetScreenSize(c.width, c.height);
    WindowManager& wm = Windows();
    EXPECT_EQ(WindowManager::GetScreenMatch(), c.match);
    EXPECT_FLOAT_EQ(wm.GetAdapterFactor(), c.factor);
    engine::Camera* camera = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
    // Changes the given camera in place; both of its values are read back afterwards.
    WindowManager::InitScreenArea(camera);
    EXPECT_NEAR(camera->FieldOfView(), c.fov, 1e-3);
    EXPECT_NEAR(camera->OrthographicSize(), c.ortho, 1e-4);
}

// 1080x2400 is 1.25 times as tall for its width as 1080x1920, and both camera values grow by that
// ratio: 55 x 1.25 = 68.75 and 9.6 x 1.25 = 12. The squarer 1536x2048 keeps 55 and 9.6, and its
// factor equals 1920 / 2048 = 0.9375.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenAdaptationTest,
                         ::testing::Values(ScreenCase{1080, 2400, 0, 1, 68.75f, 12.0f},
                                           ScreenCase{1080, 1920, 1, 1, 55, 9.6f},
                                           ScreenCase{1536, 2048, 1, 0.9375f, 55, 9.6f}));

}  // namespace
