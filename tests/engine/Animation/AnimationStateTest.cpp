#include <gtest/gtest.h>

#include <memory>

#include "engine/Animation/AnimationState.h"

using namespace engine;

namespace {

std::shared_ptr<SkeletonData> Data() {
    auto d = std::make_shared<SkeletonData>("hero");
    d->AddAnimation("idle", 1.0f);
    d->AddAnimation("attack", 0.8f);
    return d;
}

}  // namespace

// The log keeps the newest kRequestLogSize requests, oldest first, also after it went round and
// after it was cleared.
TEST(AnimationState, RequestLogKeepsTheNewestInOrder) {
    AnimationState st(Data());
    const size_t n = AnimationState::kRequestLogSize;
    for (size_t i = 0; i < n + 5; ++i) st.AddAnimation(0, i % 2 ? "attack" : "idle", false, static_cast<float>(i));
    ASSERT_EQ(st.Requests().size(), n);
    for (size_t i = 0; i < n; ++i) {
        EXPECT_FLOAT_EQ(st.Requests()[i].delay, static_cast<float>(i + 5)) << i;
        EXPECT_EQ(st.Requests()[i].name, (i + 5) % 2 ? "attack" : "idle") << i;
    }
    st.ClearRequests();
    EXPECT_TRUE(st.Requests().empty());
    st.SetAnimation(1, "attack", true);
    ASSERT_EQ(st.Requests().size(), 1u);
    EXPECT_EQ(st.Requests()[0].kind, AnimationState::Request::Kind::Set);
    EXPECT_EQ(st.Requests()[0].track, 1);
    EXPECT_EQ(st.Requests()[0].name, "attack");
}

// Entries are set up again once nobody holds them: an entry a caller still holds keeps what it
// was, and a set-up entry carries nothing (callbacks, times) of its last use.
TEST(AnimationState, EntriesComeBackCleanAndNeverWhileHeld) {
    AnimationState st(Data());
    int idleEnds = 0, laterEnds = 0;
    std::shared_ptr<TrackEntry> held = st.SetAnimation(0, "idle", true);
    held->onEnd = [&](TrackEntry&) { ++idleEnds; };
    st.Update(0.5f);
    for (int i = 0; i < 20; ++i) {
        std::shared_ptr<TrackEntry> e = st.SetAnimation(0, i % 2 ? "idle" : "attack", false);
        ASSERT_NE(e, held);
        EXPECT_EQ(e->AnimationName(), i % 2 ? "idle" : "attack");
        EXPECT_FLOAT_EQ(e->TrackTime(), 0);
        EXPECT_EQ(e->CompleteCount(), 0);
        EXPECT_TRUE(e->HasStarted());
        EXPECT_FALSE(e->HasEnded());
        EXPECT_FALSE(e->onEnd) << "a callback of an earlier use";
        if (i % 2 == 0) e->onEnd = [&](TrackEntry&) { ++laterEnds; };
        st.Update(1.0f);
    }
    EXPECT_EQ(idleEnds, 1);
    EXPECT_EQ(laterEnds, 10);
    EXPECT_EQ(held->AnimationName(), "idle");
    EXPECT_TRUE(held->HasEnded());
    EXPECT_FLOAT_EQ(held->TrackTime(), 0.5f);
}
