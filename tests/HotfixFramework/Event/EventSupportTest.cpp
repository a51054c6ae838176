/*
 * Exercises EventSupport: adding, removing and dispatching named listeners, and the counts it
 * keeps. Recorders push their names into one trace, so the order of calls can be compared as a
 * whole. The snapshot cases change the chain from inside a dispatch and then dispatch again, which
 * separates what the running dispatch sees from what the next one sees. The other tests cover
 * listener equality, payloads, a throwing listener, disposal and the live totals.
 */
#include "HotfixFramework/Event/EventSupport.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using Hotfix::BaseEvent;
using Hotfix::EventListener;
using Hotfix::EventSupport;

// The expected error text in the throwing-listener test spells this name out, so the two must
// change together.
const std::string kName = "ItemEvent.ItemChange";

// Listeners that record their calls into one shared trace.
struct Recorder {
    // Not owned: the vector must outlive the recorder and any dispatch that can reach it.
    std::vector<std::string>* trace;
    std::string name;
    void On(const BaseEvent&) { trace->push_back(name); }
};

// One snapshot case: the chain is a, b, c; during the first dispatch the listener `actor` does
// `action` to `subject`; both dispatches are traced.
struct SnapshotCase {
    const char* what;
    char actor;
    enum Action { None, RemoveOther, AddOther, Dispatch } action;
    // Read only by RemoveOther and AddOther; the other two actions ignore it.
    char subject;
    // Names in call order, each followed by a space. The entry with an exclamation mark comes from
    // the acting listener and can appear only in the first dispatch.
    const char* first;
    const char* second;
};

class EventSupportTest : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(EventSupportTest, DispatchCallsTheChainAsItWasWhenItBegan) {
    const SnapshotCase& c = GetParam();
    EventSupport source;
    std::vector<std::string> trace;
    Recorder a{&trace, "a"}, b{&trace, "b"}, c2{&trace, "c"}, d{&trace, "d"};
    // Builds a new listener on each call, so a removal through it has to match the stored entry by
    // equality. Any letter other than a, b or c yields d.
    auto listenerOf = [&](char n) -> EventListener {
        Recorder* r = n == 'a' ? &a : n == 'b' ? &b : n == 'c' ? &c2 : &d;
        return EventListener(r, &Recorder::On);
    };
    bool acted = false;
    for (char n : std::string("abc")) {
        source.AddEventListener(kName, listenerOf(n));
        // The acting listener is an entry of its own, placed right behind the recorder it is named
        // after. With actor b the chain is a, b, the acting lambda, c.
        if (n == c.actor)
            source.AddEventListener(kName, [&, n](const BaseEvent&) {
                // Acts once only, so the second dispatch shows the result of the change and does
                // not repeat it; with AddOther, d would otherwise be added a second time.
                if (acted) return;
                acted = true;
                // Recorded before the action runs, so a nested dispatch shows up after it: "b!"
                // and then "d".
                trace.push_back(std::string(1, n) + "!");
                switch (c.action) {
                    case SnapshotCase::RemoveOther: source.RemoveEventListener(kName, listenerOf(c.subject)); break;
                    case SnapshotCase::AddOther: source.AddEventListener(kName, listenerOf(c.subject)); break;
                    case SnapshotCase::Dispatch: source.DispatchEvent("Other.Event"); break;
                    case SnapshotCase::None: break;
                }
            });
    }
    // On a different name, d stays out of the trace unless the nested dispatch fires that name or
    // AddOther puts d on the main chain.
    source.AddEventListener("Other.Event", listenerOf('d'));
    // Empties the trace as well, so each dispatch is compared on its own.
    auto join = [&] {
        std::string s;
        for (const auto& t : trace) s += t + " ";
        trace.clear();
        return s;
    };
    source.DispatchEvent(kName);
    EXPECT_EQ(join(), c.first) << c.what;
    source.DispatchEvent(kName);
    EXPECT_EQ(join(), c.second) << c.what;
}

// In the case where b removes a, a has already run, so the first trace is still complete and only
// the second lacks it. Tests are named by index because the descriptions contain spaces, which
// GoogleTest does not accept in a parameter name.
INSTANTIATE_TEST_SUITE_P(
    Snapshot, EventSupportTest,
    ::testing::Values(
        SnapshotCase{"plain order", 'a', SnapshotCase::None, 'a', "a a! b c ", "a b c "},
        SnapshotCase{"a later listener removed meanwhile still runs once", 'a', SnapshotCase::RemoveOther, 'c',
                     "a a! b c ", "a b "},
        SnapshotCase{"an earlier listener removed meanwhile", 'b', SnapshotCase::RemoveOther, 'a', "a b b! c ",
                     "b c "},
        SnapshotCase{"a listener added meanwhile waits for the next dispatch", 'a', SnapshotCase::AddOther, 'd',
                     "a a! b c ", "a b c d "},
        SnapshotCase{"a nested dispatch completes inside the listener", 'b', SnapshotCase::Dispatch, 'd',
                     "a b b! d c ", "a b c "}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(EventSupport, RemovalByEqualityDropsTheLastEqualEntry) {
    EventSupport source;
    std::vector<std::string> trace;
    Recorder a{&trace, "a"}, b{&trace, "b"}, c{&trace, "c"};
    source.AddEventListener(kName, EventListener(&a, &Recorder::On));
    source.AddEventListener(kName, EventListener(&b, &Recorder::On));
    source.AddEventListener(kName, EventListener(&c, &Recorder::On));
    // Rebuilt listeners of the same object and operation are equal to the ones added.
    source.RemoveEventListener(kName, EventListener(&b, &Recorder::On));
    // The chain is a, c at this point, then a, c, b, and a, c, b, a after the next line. Dropping
    // the last a leaves a, c, b; dropping the first would leave c, b, a.
    source.AddEventListener(kName, EventListener(&b, &Recorder::On));
    source.AddEventListener(kName, EventListener(&a, &Recorder::On));
    source.RemoveEventListener(kName, EventListener(&a, &Recorder::On));  // the second a goes
    source.DispatchEvent(kName);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "c", "b"}));

    // A lambda equals only itself and its copies.
    EventListener lambda([&](const BaseEvent&) { trace.push_back("l"); });
    source.AddEventListener(kName, lambda);
    // Written the same way but a separate lambda, so it matches nothing and the stored one stays.
    source.RemoveEventListener(kName, EventListener([&](const BaseEvent&) { trace.push_back("l"); }));
    EXPECT_TRUE(source.HasEventListener(kName));
    // With the three recorders gone, only the lambda can account for the name still being present,
    // which proves that the removal above missed it.
    source.RemoveEventListener(kName, EventListener(&a, &Recorder::On));
    source.RemoveEventListener(kName, EventListener(&b, &Recorder::On));
    source.RemoveEventListener(kName, EventListener(&c, &Recorder::On));
    source.RemoveEventListener(kName, EventListener(&c, &Recorder::On));  // not there any more: nothing
    EXPECT_TRUE(source.HasEventListener(kName));
    EventListener copy = lambda;
    source.RemoveEventListener(kName, copy);
    EXPECT_FALSE(source.HasEventListener(kName));  // the last one gone: the name leaves the map
    source.RemoveEventListener("Never.Added", copy);
}

TEST(EventSupport, PayloadsAndCallerMadeEvents) {
    struct DamageEvent : BaseEvent {
        // The event carries its own name, so dispatching the object needs no separate name
        // argument.
        DamageEvent() : BaseEvent("DamageEvent.Damage") {}
        int Damage = 0;
    };
    EventSupport source;
    int seenPayload = 0, seenDamage = 0;
    source.AddEventListener("CardEvent.CardNumChange", [&](const BaseEvent& e) {
        EXPECT_EQ(e.Type(), "CardEvent.CardNumChange");
        // -1 marks a payload that is absent or not an int, so such a failure shows as a wrong
        // value and not as a null access.
        seenPayload = e.Payload<int>() ? *e.Payload<int>() : -1;
    });
    // Relies on events under this name being DamageEvent objects, as the result of As is used
    // without a check.
    source.AddEventListener("DamageEvent.Damage", [&](const BaseEvent& e) { seenDamage = e.As<DamageEvent>()->Damage; });
    source.DispatchEvent("CardEvent.CardNumChange", 7);
    DamageEvent evt;
    evt.Damage = 42;
    // The listener must receive the derived object itself; a copy into a plain BaseEvent would
    // lose the 42.
    source.DispatchEvent(evt);
    EXPECT_EQ(seenPayload, 7);
    EXPECT_EQ(seenDamage, 42);
    source.DispatchEvent("Nobody.Listens", 1);  // nothing to call
}

TEST(EventSupport, AThrowingListenerIsLoggedAndTheChainGoesOn) {
    // Stands before the dispatch so that the error logged there is counted.
    testsupport::LogCapture log;
    EventSupport source;
    std::vector<int> calls;
    source.AddEventListener(kName, [&](const BaseEvent&) { calls.push_back(1); });
    source.AddEventListener(kName, [&](const BaseEvent&) -> void { throw std::runtime_error("broken screen"); });
    // Placed behind the throwing listener: its 3 in the calls shows that the exception ended one
    // listener and not the dispatch.
    source.AddEventListener(kName, [&](const BaseEvent&) { calls.push_back(3); });
    source.DispatchEvent(kName);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.CountErrors("a listener of ItemEvent.ItemChange failed: broken screen"), 1);
}

TEST(EventSupport, ADisposedSourceDoesNothing) {
    EventSupport source;
    int calls = 0;
    source.AddEventListener(kName, [&](const BaseEvent&) {
        ++calls;
        source.Dispose();  // from inside its own dispatch
    });
    source.AddEventListener(kName, [&](const BaseEvent&) { ++calls; });
    source.DispatchEvent(kName);
    // One call each from the disposing listener and from the one behind it, which still runs
    // although the source is already disposed.
    EXPECT_EQ(calls, 2);  // the running dispatch finishes its chain
    EXPECT_TRUE(source.IsDisposed());
    source.AddEventListener(kName, [&](const BaseEvent&) { ++calls; });
    source.DispatchEvent(kName);
    // Both ways to dispatch, by name and with a ready-made event, are tried; the count has to stay
    // at 2, so the listener offered after disposal was not taken either.
    source.DispatchEvent(BaseEvent(kName));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(source.HasEventListener(kName));
}

}  // namespace

namespace {

// The counts a teardown-balance check reads: per name and per source, and over every source that
// exists, through every way a listener goes (removal, removal during a dispatch, clearing, dispose,
// the source's end).
TEST(EventSupport, ListenerCountsFollowEveryWayAListenerGoes) {
    // The live totals are static and cover sources outside this test too, so the checks below
    // compare against these starting values and not against zero.
    const size_t baseListeners = EventSupport::LiveListenerCount();
    const size_t baseSources = EventSupport::LiveSourceCount();
    std::vector<std::string> trace;
    Recorder a{&trace, "a"};
    // Held by pointer so that the test can end this source midway and watch the totals fall.
    auto other = std::make_unique<EventSupport>();
    EventSupport source;
    EXPECT_EQ(EventSupport::LiveSourceCount(), baseSources + 2);

    source.AddEventListener(kName, EventListener(&a, &Recorder::On));
    source.AddEventListener(kName, EventListener(&a, &Recorder::On));  // twice counts twice
    source.AddEventListener("Other.Event", EventListener(&a, &Recorder::On));
    source.AddEventListener(kName, EventListener{});  // an empty listener is not added
    other->AddEventListener(kName, EventListener(&a, &Recorder::On));
    EXPECT_EQ(source.ListenerCount(kName), 2u);
    EXPECT_EQ(source.ListenerCount("Other.Event"), 1u);
    EXPECT_EQ(source.ListenerCount("Never.Added"), 0u);
    EXPECT_EQ(source.ListenerCount(), 3u);
    // Three listeners on the local source plus one on the other make 4; the empty listener adds
    // nothing.
    EXPECT_EQ(EventSupport::LiveListenerCount(), baseListeners + 4);

    source.RemoveEventListener(kName, EventListener(&a, &Recorder::On));
    source.RemoveEventListener("Never.Added", EventListener(&a, &Recorder::On));  // nothing to remove
    // Of the two equal entries only one goes per removal, so 2 becomes 1 and the total falls from
    // 4 to 3.
    EXPECT_EQ(source.ListenerCount(kName), 1u);
    EXPECT_EQ(EventSupport::LiveListenerCount(), baseListeners + 3);

    // A listener removing itself during a dispatch (the chain is copied then) counts once.
    EventListener self;
    self = EventListener([&](const BaseEvent&) { source.RemoveEventListener(kName, self); });
    source.AddEventListener(kName, self);
    source.DispatchEvent(kName);
    // Adding the listener raised the total to 4 and its own removal brought it back to 3; counting
    // the copied chain as well would leave a different total.
    EXPECT_EQ(source.ListenerCount(kName), 1u);
    EXPECT_EQ(EventSupport::LiveListenerCount(), baseListeners + 3);

    other.reset();  // a source that ends takes its listeners off the total
    EXPECT_EQ(EventSupport::LiveSourceCount(), baseSources + 1);
    EXPECT_EQ(EventSupport::LiveListenerCount(), baseListeners + 2);
    // Clears both names at once: the remaining entry on each brings the total down by 2, back to
    // the baseline.
    source.RemoveAllEventListener();
    EXPECT_EQ(source.ListenerCount(), 0u);
    EXPECT_EQ(EventSupport::LiveListenerCount(), baseListeners);
    // Clearing leaves the source usable, so this one is counted again and then has to be taken off
    // by Dispose.
    source.AddEventListener(kName, EventListener(&a, &Recorder::On));
    source.Dispose();
    source.AddEventListener(kName, EventListener(&a, &Recorder::On));  // refused after dispose
    EXPECT_EQ(source.ListenerCount(), 0u);
    EXPECT_EQ(EventSupport::LiveListenerCount(), baseListeners);
}

}  // namespace
