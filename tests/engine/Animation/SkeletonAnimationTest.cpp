/*
 * Drives animation tracks frame by frame through the application clock and compares the resulting
 * times, callbacks and log lines with values worked out by hand. A test builds a figure from a
 * small hand-made asset, requests animations on the figure's state object, advances the
 * application by some seconds and then reads the track entry or the log. The log belongs to the
 * fixture and is filled by listeners, so a test that needs it has to attach them before it sets an
 * animation. The source that resolves asset names is static and outlives a single test, so the
 * fixture clears it on both sides of each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/SkeletonAnimation.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Builds an event from its time and name; fields not set here, such as the integer value, keep
// their defaults.
AnimationEventData Ev(float time, const char* name) {
    AnimationEventData e;
    e.time = time;
    e.name = name;
    return e;
}

// Makes a new asset on each call, so figures of different tests or cases don't share one. The
// numbers are picked for easy sums: "idle" loops in whole seconds with its event halfway, "move"
// has no events, and "flash" has no length at all, the edge case for completion.
std::shared_ptr<SkeletonData> HeroData() {
    auto d = std::make_shared<SkeletonData>("hero");
    d->AddAnimation("idle", 1.0f, {Ev(0.5f, "step")});
    d->AddAnimation("attack", 0.8f, {Ev(0.3f, "hit")});
    d->AddAnimation("move", 0.5f);
    d->AddAnimation("flash", 0.0f);
    return d;
}

class SkeletonAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SkeletonData::SetSource(nullptr);
    }
    // Drops the source before the base teardown. A source installed by a test holds captured data,
    // which would otherwise be carried into the next test.
    void TearDown() override {
        SkeletonData::SetSource(nullptr);
        EngineFixture::TearDown();
    }

    // Gives the component its asset directly, without a name look-up, so tests using it need no
    // source. The name is that of the game object, not of the asset.
    SkeletonAnimation* MakeFigure(const char* name = "Hero") {
        auto* s = GameObject::Create(name)->AddComponent<SkeletonAnimation>();
        s->SetSkeletonData(HeroData());
        return s;
    }

    // Counts completes and events of every entry.
    void Watch(AnimationState* st) {
        // Entries read "kind name" and stand in call order, which lets a test compare whole
        // sequences. An event is logged under its own name, the other three under that of the
        // animation.
        st->AddCompleteListener([this](TrackEntry& e) { log.push_back("complete " + e.AnimationName()); });
        st->AddEventListener([this](TrackEntry&, const AnimationEventData& ev) { log.push_back("event " + ev.name); });
        st->AddStartListener([this](TrackEntry& e) { log.push_back("start " + e.AnimationName()); });
        st->AddEndListener([this](TrackEntry& e) { log.push_back("end " + e.AnimationName()); });
    }
    // Matches whole entries, so "end move" doesn't count a longer text that merely contains it.
    int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }

    std::vector<std::string> log;
};

TEST_F(SkeletonAnimationTest, DurationsComeFromTheAssetAndAMissingNameIsZero) {
    SkeletonAnimation* s = MakeFigure();
    struct Case {
        const char* name;
        float duration;
    };
    // "flash" and "idle_3" both answer a duration of 0, although the first exists. A zero duration
    // therefore can't tell a missing animation from a zero-length one; HasAnimation is what
    // separates them.
    for (Case c : {Case{"idle", 1.0f}, Case{"attack", 0.8f}, Case{"flash", 0.0f}, Case{"idle_3", 0.0f}, Case{"", 0.0f}}) {
        EXPECT_FLOAT_EQ(s->GetAnimationDuration(c.name), c.duration) << c.name;
        EXPECT_EQ(s->HasAnimation(c.name), std::string(c.name) != "idle_3" && *c.name) << c.name;
    }
    // Without an asset the look-up has nothing to search and still answers 0.
    auto* bare = GameObject::Create("Bare")->AddComponent<SkeletonAnimation>();
    EXPECT_EQ(bare->GetAnimationDuration("idle"), 0.0f);
}

TEST_F(SkeletonAnimationTest, SetAnimationIsRecordedAndReadable) {
    SkeletonAnimation* s = MakeFigure();
    AnimationState* st = s->State();
    // The time scale changes how fast a track runs, not the stored length: Duration below stays
    // 0.8 at a scale of 2.2.
    s->SetTimeScale(2.2f);
    auto e = st->SetAnimation(0, "attack", false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(st->GetCurrent(0), e);
    EXPECT_EQ(e->AnimationName(), "attack");
    EXPECT_FALSE(e->Loop());
    EXPECT_FLOAT_EQ(e->Duration(), 0.8f);
    EXPECT_FLOAT_EQ(s->TimeScale(), 2.2f);

    testsupport::LogCapture logs;
    // An unknown name gives null and one error, and the entry already on the track goes on.
    // Callers have to check the result before using it.
    EXPECT_EQ(st->SetAnimation(0, "idle_2", true), nullptr);
    EXPECT_EQ(logs.CountErrors("animation not found: idle_2"), 1);
    EXPECT_EQ(st->GetCurrent(0), e) << "a failed request leaves the track as it was";
    // A negative track index is refused with null as well, even though the animation exists.
    EXPECT_EQ(st->SetAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(st->GetCurrent(1), nullptr);

    st->SetAnimation(1, "move", true);
    // Four calls were made but two are recorded, "attack" and "move": refused requests leave no
    // trace in the list, so index 1 is the "move".
    ASSERT_EQ(st->Requests().size(), 2u);
    EXPECT_EQ(st->Requests()[1].name, "move");
    EXPECT_EQ(st->Requests()[1].track, 1);
    EXPECT_TRUE(st->Requests()[1].loop);
}

TEST_F(SkeletonAnimationTest, CompletesAndEventsOverFrames) {
    struct Case {
        const char* what;
        const char* anim;
        bool loop;
        float figureScale, entryScale, stateScale, gameScale;
        double seconds;
        int completes;
        const char* event;
        int events;
    };
    // The scales multiply. At figure scale 2, 1.3 s become 2.6 s of track time: idle completes at
    // 1 and 2, and its event fires at 0.5, 1.5 and 2.5. At state scale 3, 1.1 s become 3.3 s,
    // which hold six whole loops of 0.5 s. At half speed, 2.7 s become 1.35 s, enough for one
    // completion and one event. The zero-length animation completes exactly once when it isn't
    // looped.
    const Case cases[] = {
        {"looping idle", "idle", true, 1, 1, 1, 1, 2.7, 2, "event step", 3},
        {"attack once", "attack", false, 1, 1, 1, 1, 2.7, 1, "event hit", 1},
        {"figure at double speed", "idle", true, 2, 1, 1, 1, 1.3, 2, "event step", 3},
        {"entry at half speed", "idle", true, 1, 0.5f, 1, 1, 2.7, 1, "event step", 1},
        {"state at triple speed", "move", true, 1, 1, 3, 1, 1.1, 6, "", 0},
        {"game at half speed", "idle", true, 1, 1, 1, 0.5f, 2.7, 1, "event step", 1},
        {"frozen figure", "idle", true, 0, 1, 1, 1, 2.7, 0, "event step", 0},
        {"zero-length, once", "flash", false, 1, 1, 1, 1, 0.5, 1, "", 0},
    };
    for (const Case& c : cases) {
        // The cases share one process and one log, so both are reset first; otherwise counts from
        // an earlier case would add to this one. The game scale is set after the reset so that it
        // applies to this case's frames.
        Application::Reset();
        log.clear();
        Time::SetTimeScale(c.gameScale);
        SkeletonAnimation* s = MakeFigure();
        s->SetTimeScale(c.figureScale);
        s->State()->SetTimeScale(c.stateScale);
        Watch(s->State());
        auto e = s->State()->SetAnimation(0, c.anim, c.loop);
        // The entry exists only once SetAnimation has returned, so its own scale is set last,
        // before any frame has run.
        e->SetTimeScale(c.entryScale);
        Application::Advance(c.seconds);
        EXPECT_EQ(Count(std::string("complete ") + c.anim), c.completes) << c.what;
        EXPECT_EQ(e->CompleteCount(), c.completes) << c.what;
        // An empty event text marks an animation without events, for which there is nothing to
        // count.
        if (*c.event) {
            EXPECT_EQ(Count(c.event), c.events) << c.what;
        }
    }
}

TEST_F(SkeletonAnimationTest, PausingByTimeScaleFreezesTheTrack) {
    SkeletonAnimation* s = MakeFigure();
    auto e = s->State()->SetAnimation(0, "idle", true);
    Application::Advance(0.25);
    float t = e->TrackTime();
    // Shows that the track did move before the pause; without this a track stuck at 0 would pass
    // the next comparison.
    EXPECT_GT(t, 0.2f);
    s->SetTimeScale(0);
    Application::Advance(1.0);
    // Compared exactly, not within a tolerance: at scale 0 a frame must add nothing at all, so the
    // stored time stays identical.
    EXPECT_EQ(e->TrackTime(), t);
    s->SetTimeScale(1);
    Application::Advance(0.5);
    // The second spent paused isn't made up for; the track continues from t. The tolerance allows
    // for the time being added in whole frames.
    EXPECT_NEAR(e->TrackTime(), t + 0.5f, 0.02f);
    // About 0.75 s is still inside the first 1 s loop, so the time within the animation equals the
    // track time.
    EXPECT_NEAR(e->AnimationTime(), t + 0.5f - 0.0f, 0.02f);
}

TEST_F(SkeletonAnimationTest, QueuedAnimationsFollowWithTheirDelays) {
    SkeletonAnimation* s = MakeFigure();
    AnimationState* st = s->State();
    Watch(st);
    auto attack = st->SetAnimation(0, "attack", false);
    auto idle = st->AddAnimation(0, "idle", true, 0);  // after the attack's 0.8 s
    // A delay of 0 on an occupied track is replaced by the length of the entry before it, here
    // 0.8.
    EXPECT_FLOAT_EQ(idle->Delay(), 0.8f);
    EXPECT_EQ(st->GetCurrent(0), attack);
    Application::Advance(0.7);
    EXPECT_EQ(st->GetCurrent(0), attack);
    Application::Advance(0.3);
    EXPECT_EQ(st->GetCurrent(0), idle);
    // 0.7 + 0.3 = 1.0 s have passed and the hand-over was at 0.8, so idle is already 0.2 s in, not
    // at 0.
    EXPECT_NEAR(idle->TrackTime(), 0.2f, 0.02f) << "the time past the hand-over carries on";
    EXPECT_TRUE(attack->HasEnded());
    // The order is part of the contract: the old entry completes and ends before the next one
    // starts.
    EXPECT_EQ(log, (std::vector<std::string>{"start attack", "event hit", "complete attack", "end attack", "start idle"}));

    // A positive delay on an empty track waits before the start.
    auto move = st->AddAnimation(1, "move", true, 0.5f);
    // The entry is current at once although it hasn't started, so GetCurrent alone doesn't say
    // that something is playing; HasStarted does.
    EXPECT_EQ(st->GetCurrent(1), move);
    EXPECT_FALSE(move->HasStarted());
    Application::Advance(0.4);
    EXPECT_FALSE(move->HasStarted());
    Application::Advance(0.2);
    EXPECT_TRUE(move->HasStarted());
    // 0.4 + 0.2 = 0.6 s less the 0.5 s delay leaves 0.1 s of track time; waiting doesn't count
    // towards it.
    EXPECT_NEAR(move->TrackTime(), 0.1f, 0.02f);

    // A negative delay starts before the previous one ends; a looping one is followed after one loop.
    auto a2 = st->SetAnimation(2, "idle", true);
    auto m2 = st->AddAnimation(2, "move", false, -0.25f);
    // Idle's 1.0 s loop minus 0.25 gives 0.75, so advancing by 0.8 s is just enough for the
    // change.
    EXPECT_FLOAT_EQ(m2->Delay(), 0.75f);
    Application::Advance(0.8);
    EXPECT_EQ(st->GetCurrent(2), m2);
    EXPECT_TRUE(a2->HasEnded());
}

TEST_F(SkeletonAnimationTest, CallbacksMayReplaceTheirOwnEntry) {
    SkeletonAnimation* s = MakeFigure();
    AnimationState* st = s->State();
    Watch(st);
    int attackCompletes = 0;
    auto attack = st->SetAnimation(0, "attack", true);
    // This callback belongs to the one entry, beside the listeners on the state. It replaces the
    // entry that is being updated, so the update must stop handling the old entry once the
    // callback returns.
    attack->onComplete = [&](TrackEntry&) {
        ++attackCompletes;
        st->SetAnimation(0, "idle", true);
    };
    Application::Advance(3.0, 0.5f);  // big frames: the attack would complete several times in one
    // Left in place, a 0.8 s loop would complete at 0.8, 1.6 and 2.4 within the 3 s. One
    // completion shows that the replaced entry received no more.
    EXPECT_EQ(attackCompletes, 1);
    ASSERT_NE(st->GetCurrent(0), nullptr);
    EXPECT_EQ(st->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_EQ(Count("end attack"), 1);

    st->ClearTrack(0);
    EXPECT_EQ(st->GetCurrent(0), nullptr);
    // Clearing a track raises the end callback just as a replacement does, so clean-up tied to it
    // also runs here.
    EXPECT_EQ(Count("end idle"), 1);
    st->SetAnimation(0, "move", true);
    st->SetAnimation(3, "move", true);
    st->ClearTracks();
    // One end for each of the two occupied tracks, 0 and 3; the empty ones between them add
    // nothing.
    EXPECT_EQ(Count("end move"), 2);
    EXPECT_EQ(st->GetCurrent(3), nullptr);
}

TEST_F(SkeletonAnimationTest, ListenersCanBeRemovedWhileDispatching) {
    SkeletonAnimation* s = MakeFigure();
    AnimationState* st = s->State();
    int calls = 0;
    int token = 0;
    // The token is known only after this call returns, so the lambda takes it by reference and
    // reads it when it runs.
    token = st->AddCompleteListener([&](TrackEntry&) {
        ++calls;
        st->RemoveListener(token);
        st->AddCompleteListener([&](TrackEntry&) { ++calls; });
    });
    st->SetAnimation(0, "move", true);
    Application::Advance(1.2);  // two loops of 0.5 s
    // The first listener removes itself and so runs once. The one it adds is reached in the same
    // dispatch and again at the second loop: 1 + 1 + 1 = 3.
    EXPECT_EQ(calls, 3);
}

TEST_F(SkeletonAnimationTest, DataByNameStartingAnimationAndCopies) {
    auto data = HeroData();
    SkeletonData::SetSource([data](const std::string& name) -> std::shared_ptr<const SkeletonData> {
        return name == "hero" ? data : nullptr;
    });
    GameObject* go = GameObject::Create("Hero");
    // Added while inactive so that the asset name and starting animation are in place before
    // activation, which looks up the asset and starts the animation.
    go->SetActive(false);
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->SetSkeletonDataName("hero");
    s->SetStartingAnimation("idle", true);
    s->SetTimeScale(1.5f);
    go->SetActive(true);
    ASSERT_EQ(s->Data(), data);
    ASSERT_NE(s->State()->GetCurrent(0), nullptr);
    EXPECT_EQ(s->State()->GetCurrent(0)->AnimationName(), "idle");
    // Puts something on a second track that doesn't come from the settings, to tell copied
    // settings from copied playback.
    s->State()->SetAnimation(1, "attack", false);

    GameObject* copy = Instantiate(go);
    auto* c = copy->GetComponent<SkeletonAnimation>();
    EXPECT_EQ(c->Data(), data);
    EXPECT_FLOAT_EQ(c->TimeScale(), 1.5f);
    EXPECT_EQ(c->State()->GetCurrent(1), nullptr) << "tracks are not copied";
    // The copy's idle comes from its copied starting animation, not from the original's track.
    EXPECT_EQ(c->State()->GetCurrent(0)->AnimationName(), "idle");

    testsupport::LogCapture logs;
    GameObject* missing = GameObject::Create("Missing");
    missing->SetActive(false);
    missing->AddComponent<SkeletonAnimation>()->SetSkeletonDataName("nobody");
    missing->SetActive(true);
    // An unknown name gives one error at activation and leaves the component without data; the
    // object itself stays usable.
    EXPECT_EQ(logs.CountErrors("no skeleton data 'nobody'"), 1);
    EXPECT_EQ(missing->GetComponent<SkeletonAnimation>()->Data(), nullptr);
}

TEST_F(SkeletonAnimationTest, ParsesTheJsonForm) {
    // An animation may be a bare number, taken as its duration, or an object with a duration and
    // events. The events are given out of order on purpose, 0.4 before 0.1.
    auto d = SkeletonData::Parse(R"({"name": "m", "animations": {"idle": 1.5,
        "attack": {"duration": 0.6, "events": [{"time": 0.4, "name": "b"}, {"time": 0.1, "name": "a", "int": 3}]}}})");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Name(), "m");
    EXPECT_FLOAT_EQ(d->Duration("idle"), 1.5f);
    const AnimationInfo* a = d->FindAnimation("attack");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->events.size(), 2u);
    EXPECT_EQ(a->events[0].name, "a");  // kept in time order
    EXPECT_EQ(a->events[0].intValue, 3);

    // Covers empty text, a wrong root, a wrong "animations" type, a negative and a non-numeric
    // duration, an event without a name, and text that breaks off.
    const char* bad[] = {
        "", "[1]", "{\"animations\": 3}", "{\"animations\": {\"idle\": -1}}", "{\"animations\": {\"idle\": \"x\"}}",
        "{\"animations\": {\"a\": {\"duration\": 1, \"events\": [{\"time\": 0.1}]}}}", "{\"animations\": {",
    };
    for (const char* text : bad) {
        testsupport::LogCapture logs;
        EXPECT_EQ(SkeletonData::Parse(text), nullptr) << text;
        // Exactly one error for each bad text: parsing gives up as a whole and returns no partly
        // filled asset.
        EXPECT_EQ(logs.CountErrors("SkeletonData.Parse"), 1) << text;
    }
}

}  // namespace
