/*
 * Drives the hot-fix entry through the engine loop and checks which callbacks arrive and in what
 * order. The fixture installs a factory whose entry appends one word per callback to the fixture's
 * list. Load creates the entry and the HotFixMono object, and from then on frames and application
 * events reach the entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseLib/HotfixInit/HotFixManager.h"
#include "BaseLib/HotfixInit/SetupHotfixModule.h"
#include "BaseLib/Module/ModuleManager.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace BaseLib;

namespace {

// Writes to a list it does not own, so the list must outlive the entry. The two flag callbacks
// record a different word for true and for false, which lets a plain list comparison check the
// argument too.
class RecordingEntry : public HotfixBaseEntry {
public:
    explicit RecordingEntry(std::vector<std::string>* calls) : m_calls(calls) {}
    void OnCreated() override { m_calls->push_back("created"); }
    void OnFirstFrame() override { m_calls->push_back("first"); }
    void OnFrame() override { m_calls->push_back("frame"); }
    void OnPhysicsStep() override { m_calls->push_back("physics"); }
    void OnLateFrame() override { m_calls->push_back("late"); }
    void OnDestroyed() override { m_calls->push_back("destroyed"); }
    void OnAppPause(bool p) override { m_calls->push_back(p ? "pause" : "resume"); }
    void OnAppFocus(bool f) override { m_calls->push_back(f ? "focus" : "blur"); }
    void OnAppQuit() override { m_calls->push_back("quit"); }

private:
    std::vector<std::string>* m_calls;
};

class HotFixManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The reset also drops the factory, so it has to come before SetEntryFactory.
        HotFixManager::ResetForTests();
        HotFixManager::SetEntryFactory([this] { return std::make_unique<RecordingEntry>(&calls); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The factory captures this fixture and the entry points at its list, so both must be gone
        // before the fixture object is.
        HotFixManager::ResetForTests();
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(HotFixManagerTest, EntryIsCreatedInsideLoadThenGetsFirstFrameBeforeFrames) {
    HotFixManager::Load();
    ASSERT_EQ(calls, (std::vector<std::string>{"created"}));
    ASSERT_NE(engine::GameObject::Find("HotFixMono"), nullptr);

    engine::Application::RunFrame(0.05f);  // two or three physics steps of 0.02 s
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[1], "first");
    EXPECT_EQ(calls[2], "physics");
    EXPECT_EQ(calls.back(), "late");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "frame"), 1);
    // How many fixed steps fit into 0.05 s can vary, so the count is compared with what the loop
    // reports.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "physics"), engine::Application::PhysicsStepsLastFrame());
}

TEST_F(HotFixManagerTest, ForwardingObjectSurvivesSceneLoadsAndForwardsApplicationEvents) {
    engine::SceneManager::AddScene("Next", [] { return true; });
    HotFixManager::Load();
    engine::Application::RunFrame(1 / 60.0f);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    engine::Application::RunFrame(1 / 60.0f);
    EXPECT_NE(engine::GameObject::Find("HotFixMono"), nullptr);

    // Clears the words from creation and the frames, so that the exact comparison below sees
    // application events alone.
    calls.clear();
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    engine::Application::SetFocus(false);
    engine::Application::Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));

    calls.clear();
    engine::Destroy(engine::GameObject::Find("HotFixMono"));
    engine::Application::RunFrame(1 / 60.0f);
    // The entry may still get other callbacks in the frame after Destroy, so only the last word is
    // checked.
    EXPECT_EQ(calls.back(), "destroyed");
}

TEST_F(HotFixManagerTest, WithoutAnEntryTheForwardingObjectDoesNothing) {
    // Takes away the factory that SetUp installed, which leaves Load nothing to make an entry
    // from.
    HotFixManager::ResetForTests();
    HotFixManager::Load();
    engine::Application::Advance(0.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(HotFixManager::Entry(), nullptr);
}

TEST_F(HotFixManagerTest, HandOverModuleLoadsTheEntryAndEndsTheSequence) {
    auto& mm = BaseLib::ModuleManager::Instance();
    mm.AppendModule(std::make_shared<BaseLib::SetupHotfixModule>());
    // No frame is run here, so the list holds just the creation; an empty queue and no current
    // module show that the sequence has ended.
    mm.Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"created"}));
    EXPECT_EQ(mm.CurrentModule(), nullptr);
    EXPECT_EQ(mm.WaitingCount(), 0);
    BaseLib::ModuleManager::ResetForTests();
}
