/*
 * Plays registered clips on audio sources and checks playing state, position and the log of
 * requests as the application clock advances. Clip lengths come from a registry filled by the
 * fixture or from a source function, and no sound is needed: a clip ends once its length has
 * passed in real time. The registry and the log are static and shared by all sources, so the
 * fixture empties them around each test. A clip has to be registered before a source can take it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/FrameLoop/Application.h"
#include "engine/Audio/AudioClipRegistry.h"
#include "engine/Audio/AudioLog.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class AudioSourceTest : public EngineFixture {
protected:
    // Clears before registering, so that exactly these two clips are known: one of 0.5 s that runs
    // out quickly and one of 30 s that outlasts the tests.
    void SetUp() override {
        EngineFixture::SetUp();
        AudioClipRegistry::Clear();
        AudioLog::Clear();
        AudioClipRegistry::Register("battle/hero_damage", 0.5f);
        AudioClipRegistry::Register("bgm/battle", 30);
    }
    // The log is emptied after the base teardown, so anything logged while objects are torn down
    // is dropped too.
    void TearDown() override {
        EngineFixture::TearDown();
        AudioClipRegistry::Clear();
        AudioLog::Clear();
    }
    // Play on awake is turned off so that the first Play in the log is the test's own. The clip
    // check uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    static AudioSource* Make(const char* clip, bool loop = false) {
        auto* s = GameObject::Create("Player")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        EXPECT_TRUE(s->SetClip(clip));
        s->SetLoop(loop);
        return s;
    }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTime) {
    struct Case {
        const char* what;
        bool loop;
        float gameScale;
        double seconds;
        bool playing;
    };
    // At game scale 0 the 0.5 s clip still ends within 0.6 s. At scale 2, 0.4 s would be 0.8 s of
    // game time, past the end, yet the clip is still playing.
    const Case cases[] = {
        {"within the clip", false, 1, 0.4, true},
        {"past the clip", false, 1, 0.6, false},
        {"game paused: real time goes on", false, 0, 0.6, false},
        {"game sped up: still real time", false, 2, 0.4, true},
        {"looping goes on", true, 1, 5, true},
    };
    for (const Case& c : cases) {
        Application::Reset();
        AudioLog::Clear();
        Time::SetTimeScale(c.gameScale);
        AudioSource* s = Make("battle/hero_damage", c.loop);
        EXPECT_FLOAT_EQ(s->ClipLength(), 0.5f);
        s->Play();
        EXPECT_TRUE(s->IsPlaying()) << c.what;
        Application::Advance(c.seconds);
        EXPECT_EQ(s->IsPlaying(), c.playing) << c.what;
        // Running out by itself is logged as Finish; a clip still playing, looped or not, has
        // logged none.
        EXPECT_EQ(AudioLog::Count(AudioLog::Action::Finish), c.playing ? 0 : 1) << c.what;
    }
}

TEST_F(AudioSourceTest, StopPauseAndTheLog) {
    AudioSource* s = Make("bgm/battle", true);
    s->SetVolume(0.6f);
    s->Play();
    Application::Advance(2);
    EXPECT_NEAR(s->Time(), 2, 0.02f);
    s->Pause();
    Application::Advance(3);
    EXPECT_FALSE(s->IsPlaying());
    // The 3 s spent paused don't move the position, so the one further second after UnPause brings
    // it to 3, not 6.
    EXPECT_NEAR(s->Time(), 2, 0.02f);
    s->UnPause();
    Application::Advance(1);
    EXPECT_NEAR(s->Time(), 3, 0.03f);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    s->Stop();  // a second stop is not logged

    // One entry each for Play, Pause, UnPause and the first Stop. The settings in an entry are
    // those in force at the time of the request.
    ASSERT_EQ(AudioLog::Entries().size(), 4u);
    const auto& play = AudioLog::Entries()[0];
    EXPECT_EQ(play.action, AudioLog::Action::Play);
    EXPECT_EQ(play.clip, "bgm/battle");
    EXPECT_EQ(play.object, "Player");
    EXPECT_FLOAT_EQ(play.volume, 0.6f);
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(AudioLog::Entries()[3].action, AudioLog::Action::Stop);

    s->SetVolume(3);
    // Volumes outside 0 to 1 are clamped to the nearer end, not refused.
    EXPECT_EQ(s->Volume(), 1);
    s->SetVolume(-1);
    EXPECT_EQ(s->Volume(), 0);
}

TEST_F(AudioSourceTest, RefusedRequests) {
    testsupport::LogCapture logs;
    // Made without the helper, so play on awake keeps its default; the start on enabling further
    // down depends on that.
    auto* s = GameObject::Create("Player")->AddComponent<AudioSource>();
    EXPECT_FALSE(s->SetClip("battle/none"));
    EXPECT_EQ(logs.CountErrors("no clip 'battle/none'"), 1);
    s->Play();
    // A refused Play isn't remembered: setting a clip later doesn't start it.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(logs.CountContaining("has no clip"), 1);

    ASSERT_TRUE(s->SetClip("battle/hero_damage"));
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(logs.CountContaining("cannot play a disabled audio source"), 1);

    s->SetEnabled(true);  // plays on enable
    EXPECT_TRUE(s->IsPlaying());
    s->gameObject()->SetActive(false);  // stops on disable
    EXPECT_FALSE(s->IsPlaying());
    // A single Stop, from the deactivation; the refused plays before it had nothing to stop.
    EXPECT_EQ(AudioLog::Count(AudioLog::Action::Stop, "battle/hero_damage"), 1);

    EXPECT_FALSE(AudioClipRegistry::Register("", 1));
    EXPECT_FALSE(AudioClipRegistry::Register("x", -1));
}

TEST_F(AudioSourceTest, ClipsFromTheSource) {
    // Asked by name for clips that aren't registered: a length makes a clip, an empty optional
    // means there is none.
    AudioClipRegistry::SetSource([](const std::string& name) -> std::optional<float> {
        if (name == "ui/click") return 0.2f;
        if (name == "ui/broken") return -3.0f;
        return std::nullopt;
    });
    auto clip = AudioClipRegistry::Find("ui/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.2f);
    EXPECT_EQ(AudioClipRegistry::Find("ui/click"), clip) << "kept after the first look-up";
    testsupport::LogCapture logs;
    // A negative length from the source is refused with an error, the same rule that Register
    // applies.
    EXPECT_EQ(AudioClipRegistry::Find("ui/broken"), nullptr);
    EXPECT_EQ(logs.CountErrors("bad length"), 1);
    EXPECT_EQ(AudioClipRegistry::Find("ui/none"), nullptr);
    // The source doesn't know this name, so the answer shows that clips registered earlier stay
    // available beside it.
    EXPECT_NE(AudioClipRegistry::Find("bgm/battle"), nullptr);
}

TEST_F(AudioSourceTest, CopiesKeepTheSettingsAndStartSilent) {
    AudioSource* s = Make("bgm/battle", true);
    s->Play();
    // Changed while playing, so the copy proves to take the current volume rather than the one
    // Play started with.
    s->SetVolume(0.3f);
    AudioSource* c = Instantiate(s->gameObject())->GetComponent<AudioSource>();
    EXPECT_EQ(c->ClipName(), "bgm/battle");
    EXPECT_FLOAT_EQ(c->Volume(), 0.3f);
    EXPECT_TRUE(c->Loop());
    EXPECT_FALSE(c->IsPlaying());
}

TEST_F(AudioSourceTest, ASoundingBackEndHearsEveryRequestWithItsSource) {
    std::vector<std::pair<AudioLog::Action, const void*>> heard;
    // The listener writes to a local vector by reference, so it has to be removed before the test
    // ends.
    AudioLog::SetListener([&](const AudioLog::Entry& e) { heard.emplace_back(e.action, e.source); });
    AudioSource* a = Make("battle/hero_damage");
    AudioSource* b = Make("bgm/battle", true);
    a->Play();
    b->Play();
    b->Stop();
    AudioLog::SetListener({});
    a->Stop();  // no listener any more
    ASSERT_EQ(heard.size(), 3u);
    // Both objects are called "Player", so the source pointer is what tells their requests apart.
    EXPECT_EQ(heard[0], std::make_pair(AudioLog::Action::Play, static_cast<const void*>(a)));
    EXPECT_EQ(heard[1].second, b);
    EXPECT_EQ(heard[2], std::make_pair(AudioLog::Action::Stop, static_cast<const void*>(b)));
}

}  // namespace
