/*
 * Checks the queue that runs modules one at a time. A recording module writes its enter and exit
 * to a shared list, and the tests compare that list with the expected order. Leaving the current
 * module is what starts the next one, even from inside its own enter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "BaseLib/Module/ModuleManager.h"

using namespace BaseLib;
using BaseLibTest::LogCapture;

namespace {

// Shared by all modules, so the order between them can be seen; SetUp clears it.
std::vector<std::string> g_events;

class RecordingModule : public ModuleBase {
public:
    explicit RecordingModule(std::string name, bool exitAtOnce = false) : m_name(std::move(name)), m_exitAtOnce(exitAtOnce) {}
    void Finish() { Exit(); }

protected:
    void OnEnter() override {
        g_events.push_back(m_name + ".enter");
        // Exits while the manager is still entering this module, the nested case the last test
        // relies on.
        if (m_exitAtOnce) Exit();
    }
    void OnExit() override { g_events.push_back(m_name + ".exit"); }

private:
    std::string m_name;
    bool m_exitAtOnce;
};

class ModuleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is a singleton, so modules left waiting would run in the next test.
        ModuleManager::ResetForTests();
        g_events.clear();
    }
    void TearDown() override { ModuleManager::ResetForTests(); }
};

}  // namespace

TEST_F(ModuleManagerTest, ModulesRunOneAfterTheOtherInAppendOrder) {
    auto a = std::make_shared<RecordingModule>("a");
    auto b = std::make_shared<RecordingModule>("b");
    auto& mm = ModuleManager::Instance();
    mm.AppendModule(a);
    mm.AppendModule(b);
    mm.Run();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.enter"}));
    b->Finish();  // not current: ignored
    EXPECT_EQ(mm.CurrentModule(), a.get());
    a->Finish();
    // b's early Finish still recorded its exit, but it did not move the queue: b keeps its place
    // and enters after a.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.enter", "b.exit", "a.exit", "b.enter"}));
    EXPECT_EQ(mm.CurrentModule(), b.get());
    b->Finish();
    EXPECT_EQ(mm.CurrentModule(), nullptr);
    mm.Run();  // nothing waits
    EXPECT_EQ(mm.CurrentModule(), nullptr);
}

TEST_F(ModuleManagerTest, AppendingTheSameModuleTwiceLogsOnceAndKeepsOneEntry) {
    LogCapture log;
    auto a = std::make_shared<RecordingModule>("a");
    auto& mm = ModuleManager::Instance();
    mm.AppendModule(a);
    mm.AppendModule(a);
    EXPECT_EQ(mm.WaitingCount(), 1);
    EXPECT_EQ(log.CountContaining("重复添加Module, module type:"), 1);
}

TEST_F(ModuleManagerTest, ModuleEndingInsideItsEnterStartsTheNextAndStartRunsOnlyWhenIdle) {
    auto& mm = ModuleManager::Instance();
    mm.AppendModule(std::make_shared<RecordingModule>("a", true));
    mm.AppendModule(std::make_shared<RecordingModule>("b"));
    // Position 0 is the front, so this module runs before a although it was added last.
    mm.InsertModule(std::make_shared<RecordingModule>("first", true), 0);
    mm.Start();
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.enter", "first.exit", "a.enter", "a.exit", "b.enter"}));
    mm.AppendModule(std::make_shared<RecordingModule>("c"));
    mm.Start();  // b is current: nothing
    EXPECT_EQ(g_events.back(), "b.enter");
}
