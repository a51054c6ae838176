// The log's any-thread listeners and Unsubscribe: once Unsubscribe returns, the listener is never
// called again, so whatever it captured may go.
#include "engine/Platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

namespace {

using namespace std::chrono_literals;

class LogListenerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }
};

TEST_F(LogListenerTest, UnsubscribeWaitsForACallRunningOnAnotherThread) {
    std::latch entered(1), release(1);
    std::atomic<bool> finished{false}, unsubscribed{false}, calledAfter{false};
    const int token = engine::Log::Subscribe([&](const std::string& text, const std::string&, engine::LogType) {
        if (text != "held") return;
        if (unsubscribed.load()) calledAfter = true;
        entered.count_down();
        release.wait();
        finished = true;
    });
    std::thread logger([] { engine::Log::Info("held"); });
    entered.wait();

    bool finishedWhenItReturned = false;
    std::thread remover([&] {
        engine::Log::Unsubscribe(token);
        finishedWhenItReturned = finished.load();
        unsubscribed = true;
    });
    // Give a wrong Unsubscribe the time to return while the call is still held.
    for (int i = 0; i < 20 && !unsubscribed.load(); ++i) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(unsubscribed.load()) << "Unsubscribe returned while the listener was still running";
    release.count_down();
    remover.join();
    logger.join();
    EXPECT_TRUE(finishedWhenItReturned);

    std::thread later([] { engine::Log::Info("held"); });
    later.join();
    engine::Log::Info("held");
    EXPECT_FALSE(calledAfter.load());
}

TEST_F(LogListenerTest, AListenerMayUnsubscribeItselfAndLogWhileItRuns) {
    std::atomic<int> calls{0};
    int token = 0;
    token = engine::Log::Subscribe([&](const std::string& text, const std::string&, engine::LogType) {
        if (text != "once") return;
        ++calls;
        engine::Log::Info("from inside the listener");
        engine::Log::Unsubscribe(token);  // from inside its own call: does not wait for itself
    });
    std::thread t([] { engine::Log::Info("once"); });
    t.join();
    engine::Log::Info("once");
    EXPECT_EQ(calls.load(), 1);
}

}  // namespace
