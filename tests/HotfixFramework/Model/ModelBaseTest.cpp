/*
 * Checks the life of a ModelBase model: creation on first use, a single Init, its listeners on
 * another model and on the socket hub, and a Dispose that undoes them all. RunModel writes its
 * hooks into a trace and the recording hub notes each registration, so the tests can compare exact
 * sequences. Both models are reset after each test, since their instances are reached through
 * static calls.
 */
#include "HotfixFramework/Model/ModelBase.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/Timer/TimerHeap.h"
#include "HotfixFramework/Model/SocketEventHub.h"
#include "engine/Routines/Routines.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Hotfix::BaseEvent;
using Hotfix::EventListener;
using Hotfix::EventObserver;

// A source other models observe.
class ItemModel : public Hotfix::ModelBase<ItemModel> {
    friend class Hotfix::ModelBase<ItemModel>;
};

class RunModel : public Hotfix::ModelBase<RunModel> {
    friend class Hotfix::ModelBase<RunModel>;

public:
    // Static so that it spans instances: the entries of a disposed model and of its successor end
    // up in one sequence.
    static inline std::vector<std::string> trace;
    int itemChanges = 0;

    std::vector<EventObserver> EventObservers() override {
        // Listeners built anew from the same object and operation compare equal, so a fresh list
        // still matches the entries that were added.
        return {EventObserver(&ItemModel::Instance(), "ItemEvent.ItemChange", EventListener(this, &RunModel::OnItem))};
    }
    // The key is what the hub receives, seen in its calls as "add 6" and "remove 6".
    SocketListeners SocketEventActionMap() override { return {{6, EventListener(this, &RunModel::OnItem)}}; }
    void OnItem(const BaseEvent&) { ++itemChanges; }

protected:
    void DoInit() override {
        trace.push_back("DoInit");
        // Init has to mark the model as initialised before it calls DoInit; otherwise this call
        // would recurse without end.
        Init();  // reached again from inside: nothing
    }
    void OnDispose() override { trace.push_back("OnDispose"); }
};

class RecordingHub : public Hotfix::SocketEventHub {
public:
    std::vector<std::string> calls;
    void AddSocketEventListener(uint16_t p, const EventListener&) override { calls.push_back("add " + std::to_string(p)); }
    void RemoveSocketEventListener(uint16_t p, const EventListener&) override { calls.push_back("remove " + std::to_string(p)); }
};

class ModelBaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BaseLib::TimerHeap::Reset();
        RunModel::trace.clear();
        Hotfix::SocketEventHub::Install(&hub);
    }
    void TearDown() override {
        // The hub is a member of this fixture, so the installed pointer must be withdrawn before
        // the fixture is destroyed.
        Hotfix::SocketEventHub::Install(nullptr);
        // RunModel observes ItemModel, so the observer is reset before its source.
        RunModel::ResetForTests();
        ItemModel::ResetForTests();
        BaseLib::TimerHeap::Reset();
        EngineFixture::TearDown();
    }
    RecordingHub hub;
};

TEST_F(ModelBaseTest, InitOnceThenDisposeUndoesItAndTheNextInstanceIsFresh) {
    RunModel& first = RunModel::Instance();
    EXPECT_EQ(&RunModel::Instance(), &first);
    first.Init();
    first.Init();
    EXPECT_EQ(RunModel::trace, (std::vector<std::string>{"DoInit"}));
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"add 6"}));
    ItemModel::Instance().DispatchEvent("ItemEvent.ItemChange");
    EXPECT_EQ(first.itemChanges, 1);
    first.AddEventListener("GameEvent.ExpChange", [](const BaseEvent&) {});

    first.Dispose();
    EXPECT_EQ(RunModel::trace, (std::vector<std::string>{"DoInit", "OnDispose"}));
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"add 6", "remove 6"}));
    EXPECT_FALSE(ItemModel::Instance().HasEventListener("ItemEvent.ItemChange"));
    // Existing only looks; Instance would create a new model here and hide the result.
    EXPECT_EQ(RunModel::Existing(), nullptr);

    RunModel& second = RunModel::Instance();
    EXPECT_NE(&second, &first);
    EXPECT_FALSE(second.IsInitialized());
    EXPECT_FALSE(second.HasEventListener("GameEvent.ExpChange"));  // starts with an empty map
    // Removing a screen's listener from the fresh model does nothing and raises nothing.
    second.RemoveEventListener("GameEvent.ExpChange", EventListener([](const BaseEvent&) {}));
    second.Init();
    EXPECT_EQ(RunModel::trace, (std::vector<std::string>{"DoInit", "OnDispose", "DoInit"}));
}

TEST_F(ModelBaseTest, DisposeOfAnUninitialisedModelOnlyDropsItsListeners) {
    // DoInit never ran, so OnDispose must not run either and the hub sees no removal.
    RunModel::Instance().Dispose();
    EXPECT_TRUE(RunModel::trace.empty());
    EXPECT_TRUE(hub.calls.empty());
}

TEST_F(ModelBaseTest, RoutinesAndTimersOfTheOldRunEndWithIt) {
    RunModel& run = RunModel::Instance();
    run.Init();
    int late = 0;
    // The counter is a parameter and not a capture: the coroutine keeps its parameters in its own
    // frame, while captures would go with the temporary lambda at the end of this statement.
    run.RunScope().Run([](int& counter) -> engine::Task<> {
        co_await engine::Delay(1.0f);
        ++counter;
        RunModel::Instance();  // would create a fresh model for the old run
    }(late));
    run.AddTimer(500, 0, [&] { ++late; });
    run.AddTimer(0, 100, [&] { ++late; });
    run.Dispose();
    // Advance passes the routine's 1 s delay, and 30 ticks of 0.1 move the timer heap by 3, so
    // leftovers of the old run would have a chance to fire.
    engine::Application::Advance(2.0);
    for (int i = 0; i < 30; ++i) BaseLib::TimerHeap::Tick(0.1f);
    EXPECT_EQ(late, 0);
    // Also shows that the routine never reached its Instance call, which would have left a new
    // model behind.
    EXPECT_EQ(RunModel::Existing(), nullptr);
}

TEST_F(ModelBaseTest, SocketListenersWithoutASocketModelAreReported) {
    // Withdraws the hub that SetUp installed, so Init finds socket listeners but nowhere to
    // register them.
    Hotfix::SocketEventHub::Install(nullptr);
    testsupport::LogCapture log;
    RunModel::Instance().Init();
    EXPECT_EQ(log.CountErrors("no socket model is installed"), 1);
}

}  // namespace
