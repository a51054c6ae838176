/*
 * Checks the log list and the frame rate counter of GameLogTool. Messages arrive either through
 * the log subscription that StartTool makes or by direct calls to OnLogAdded; both end in Entries,
 * from which Lines and BuildCopyText derive their output. Most tests use the tool as a plain
 * object and feed it by hand, so they need no frame loop. The last test adds it to a game object
 * and lets the engine start and update it.
 */
#include "BaseLib/Utils/GameLogTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseLib/Utils/Logger.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Platform/Device.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "support/EngineFixture.h"

namespace {

using BaseLib::GameLogTool;
using BaseLib::Logger;
using engine::Color;
using engine::LogType;

class GameLogToolTest : public ::testing::Test {
protected:
    // EnableLog is static and outlives the test, so a test that leaves it off would silence the
    // Logger in later ones.
    void TearDown() override { Logger::EnableLog = true; }
    GameLogTool tool;
};

TEST_F(GameLogToolTest, StartSwitchesLoggingOnAndListensOnce) {
    Logger::EnableLog = false;
    tool.StartTool();
    EXPECT_TRUE(tool.IsInit());
    EXPECT_TRUE(Logger::EnableLog);
    tool.StartTool();  // no second subscription
    Logger::Log("hello");
    engine::Log::Error("bad");
    ASSERT_EQ(tool.Entries().size(), 2u);
    EXPECT_EQ(tool.Entries()[0].LOGText, "Log:hello");
    EXPECT_EQ(tool.Entries()[0].LOGCount, 0);
    // An error's entry text is the message, a newline and the stack. The stack is empty here,
    // which leaves the newline at the end.
    EXPECT_EQ(tool.Entries()[1].LOGText, "Error:bad\n");
}

// The subscription must end with the object's lifetime, or the log would go on calling a destroyed
// tool.
TEST_F(GameLogToolTest, StopsListeningWhenDestroyed) {
    {
        GameLogTool shortLived;
        shortLived.StartTool();
        Logger::Log("seen");
        EXPECT_EQ(shortLived.Entries().size(), 1u);
    }
    Logger::Log("after");  // must not reach the destroyed tool
}

TEST_F(GameLogToolTest, LinesColoursAndCopyText) {
    // A case sends the same message `times` times. The count starts at 0 and grows with repeats
    // only, so three arrivals show as Count:2. Errors and exceptions give two lines, the text
    // doubled around dashes and then the counted one; other types give one. The stack shows in an
    // Error line but not in an Exception or Log line.
    struct Case {
        LogType type;
        const char* text;
        const char* stack;
        int times;
        std::vector<std::string> lines;
        Color color;
    };
    const Color yellow{1, 0.92156863f, 0.015686275f, 1};
    const std::vector<Case> cases = {
        {LogType::Warning, "w", "", 3, {"Warning:w --- Count:2"}, yellow},
        {LogType::Log, "i", "st", 1, {"Log:i --- Count:0"}, Color::White()},
        {LogType::Assert, "a", "", 2, {"Assert:a --- Count:1"}, Color::White()},
        {LogType::Error, "boom", "at x", 1, {"Error:boom\nat x------Error:boom\nat x", "Error:boom\nat x --- Count:0"}, Color::Red()},
        {LogType::Exception, "bad", "at y", 2, {"Exception:bad------Exception:bad", "Exception:bad --- Count:1"}, Color::Red()},
    };
    for (const Case& c : cases) {
        GameLogTool t;
        for (int i = 0; i < c.times; ++i) t.OnLogAdded(c.text, c.stack, c.type);
        const auto lines = t.Lines();
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        // The copy text is the lines joined with nothing between them, not even a newline.
        std::string copy;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].Text, c.lines[i]);
            EXPECT_EQ(lines[i].Color, c.color) << c.text;
            copy += c.lines[i];
        }
        EXPECT_EQ(t.BuildCopyText(), copy);
    }
}

// Type and text together identify an entry. The second "b" of type Log raises the count of the
// first entry and does not move it to the end, while "b" as a Warning makes a third entry.
TEST_F(GameLogToolTest, EntriesKeepTheirOrderOfFirstArrival) {
    tool.OnLogAdded("b", "", LogType::Log);
    tool.OnLogAdded("a", "", LogType::Warning);
    tool.OnLogAdded("b", "", LogType::Log);
    tool.OnLogAdded("b", "", LogType::Warning);  // another type: another key
    EXPECT_EQ(tool.BuildCopyText(), "Log:b --- Count:1Warning:a --- Count:0Warning:b --- Count:0");
    tool.Clear();
    EXPECT_TRUE(tool.Lines().empty());
    EXPECT_EQ(tool.BuildCopyText(), "");
}

// The size is tested before the new message is added, so the list can reach 301 entries. The next
// arrival finds 301 > 300, empties the list and becomes its only entry.
TEST_F(GameLogToolTest, ListIsDroppedWholeWhenItPasses300Entries) {
    struct Case {
        int before;
        const char* next;
        std::size_t after;
        int countOfNext;
    };
    const std::vector<Case> cases = {
        {300, "new", 301, 0},  // 300 entries: not yet
        {301, "new", 1, 0},
        {301, "m0", 1, 0},  // a repeat also clears first and starts again at 0
    };
    for (const Case& c : cases) {
        GameLogTool t;
        // The numbered texts all differ, so each call makes an entry of its own instead of raising
        // a count.
        for (int i = 0; i < c.before; ++i) t.OnLogAdded("m" + std::to_string(i), "", LogType::Log);
        ASSERT_EQ(t.Entries().size(), static_cast<std::size_t>(c.before));
        t.OnLogAdded(c.next, "", LogType::Log);
        EXPECT_EQ(t.Entries().size(), c.after) << c.before << " " << c.next;
        EXPECT_EQ(t.Entries().back().LOGText, std::string("Log:") + c.next);
        EXPECT_EQ(t.Entries().back().LOGCount, c.countOfNext);
    }
}

// The text changes once per 60 frames. With a running clock the rate comes from the scaled delta
// over the time scale, 0.04 / 2 = 0.02 s, thus 50; at scale 0 that would divide by zero, so the
// unscaled delta is used, 1 / 0.025 = 40.
TEST_F(GameLogToolTest, FrameRateText) {
    struct Case {
        const char* what;
        float deltaTime, unscaledDeltaTime, timeScale;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"normal speed", 0.02f, 0.02f, 1.0f, "FPS:50.00"},
        {"double speed: scaled delta over the scale", 0.04f, 0.02f, 2.0f, "FPS:50.00"},
        {"time stopped: the unscaled delta", 0.0f, 0.025f, 0.0f, "FPS:40.00"},
        {"uneven rate", 1.0f / 30, 1.0f / 30, 1.0f, "FPS:30.00"},
    };
    for (const Case& c : cases) {
        GameLogTool t;
        for (int i = 0; i < 59; ++i) t.FrameUpdate(c.deltaTime, c.unscaledDeltaTime, c.timeScale);
        // After 59 frames the first window is still open and there is no text yet.
        EXPECT_EQ(t.FpsText(), "") << c.what;
        t.FrameUpdate(c.deltaTime, c.unscaledDeltaTime, c.timeScale);
        EXPECT_EQ(t.FpsText(), c.text) << c.what;
        // The next window starts from zero.
        for (int i = 0; i < 60; ++i) t.FrameUpdate(0.01f, 0.01f, 1.0f);
        EXPECT_EQ(t.FpsText(), "FPS:100.00") << c.what;
    }
}

TEST_F(GameLogToolTest, ToggleContent) {
    EXPECT_FALSE(tool.IsShowContent());
    tool.ToggleContent();
    EXPECT_TRUE(tool.IsShowContent());
    tool.ToggleContent();
    EXPECT_FALSE(tool.IsShowContent());
}

}  // namespace

namespace {
// Needs the engine fixture because here the frame loop, not the test, calls the tool.
class GameLogToolComponentTest : public EngineFixture {};
}  // namespace

TEST_F(GameLogToolComponentTest, StartsAtItsFirstFrameAndCountsFramesOnTheFrameClock) {
    BaseLib::Logger::EnableLog = false;
    auto* go = engine::GameObject::Create("SetUp");
    auto* tool = go->AddComponent<BaseLib::GameLogTool>();
    // Adding the component does not start it; that waits for the first frame.
    EXPECT_FALSE(tool->IsInit());
    engine::Application::RunFrame(0.01f);
    EXPECT_TRUE(tool->IsInit());
    EXPECT_TRUE(BaseLib::Logger::EnableLog);
    engine::Time::SetTimeScale(0);  // the counter still runs on unscaled time
    engine::Application::RunFrames(60, 0.01f);
    EXPECT_EQ(tool->FpsText(), "FPS:100.00");
    engine::Log::Info("copied line");
    tool->CopyToClipboard();
    // Looks for a part of the text only, since the clipboard holds the whole list and other
    // messages may have been logged.
    EXPECT_NE(engine::Device::ClipboardText().find("Log:copied line --- Count:0"), std::string::npos);
}
