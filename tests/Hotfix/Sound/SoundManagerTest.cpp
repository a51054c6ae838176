/*
 * Plays effects and music through the sound manager from a small table of sound rows and checks
 * the limits, exclusions, settings and stops. The fixture puts the effect clips into the loader,
 * gives the manager getters for the rows and the two switches, and adds a component that steps it.
 * PlaySound answers with an id above 0, or 0 when it refuses, and the tests find the player again
 * by that id. Clips arrive only as frames run, so volumes and logged plays are read after some
 * frames. The last test parses clip descriptions without the fixture.
 */
#include "Hotfix/Sound/SoundManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Hotfix/Sound/SoundClipAsset.h"
#include "HotfixFramework/support/ShellFixture.h"
#include "engine/Audio/AudioLog.h"
#include "support/LogCapture.h"

namespace {

using Hotfix::SoundManager;
using Hotfix::SoundVolRow;
using Play = engine::AudioLog::Action;

// Steps the sound manager on every physics step, as the entry object does.
class SoundStepper : public engine::ComponentT<SoundStepper> {
protected:
    void FixedUpdate() override { SoundManager::Instance().Update(engine::Time::DeltaTime()); }
};

class SoundManagerTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::GameObject::Create("SoundStepper")->AddComponent<SoundStepper>();
        // Clips of 0.3 s for rows 12 to 16; row 16 has a start delay.
        for (const char* n : {"hit", "boss", "coin", "swap", "late"})
            loader->Put(std::string("Sound/fx/") + n + ".ogg", engine::AssetKind::Sound, R"({"length": 0.3})");
        // Columns: id, clip, volume, start delay in seconds, how many may run at once, and the ids
        // to stop, joined by "_". A limit of 0 does not refuse a sound.
        rows = {{12, "fx/hit", 0.8f, 0, 2, ""},      {13, "fx/boss", 1, 0, 0, "12_15"},
                {14, "fx/coin", 0.5f, 0, 0, "14"},   {15, "fx/swap", 1, 0, 0, "0"},
                {16, "fx/late", 1, 0.5f, 0, ""},     {17, "bgm/ui_music_main", 0.6f, 0, 1, ""}};
        SoundManager::SetSoundVolRows([this] { return rows; });
        // The getters read the members at call time, so a test can flip a switch while sounds run.
        SoundManager::SetSoundSettings({[this] { return soundOn; }, [this] { return musicOn; }});
    }
    static SoundManager& Sound() { return SoundManager::Instance(); }
    // The music flag has to match the kind the sound was started with, as effects and music are
    // looked up separately.
    static bool Running(int64_t id, bool music = false) { return Sound().TryGetSoundPlayer(id, music) != nullptr; }

    std::vector<SoundVolRow> rows;
    bool soundOn = true, musicOn = true;
};

TEST_F(SoundManagerTest, MaxLimitsEffectsUntilOneEnds) {
    const int64_t a = Sound().PlaySound("fx/hit", false, false);
    const int64_t b = Sound().PlaySound("fx/hit", false, false);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(Sound().PlaySound("fx/hit", false, false), 0);  // both still run: refused silently
    EXPECT_GT(Sound().PlaySound("bgm/ui_music_main", true, true), 0);
    EXPECT_GT(Sound().PlaySound("bgm/ui_music_main", true, true), 0);  // music is never limited
    engine::Application::Advance(0.5);  // the two clips have ended and their players are freed
    EXPECT_FALSE(Running(a));
    EXPECT_EQ(Sound().PoolCount(), 2u);
    const int64_t c = Sound().PlaySound("fx/hit", false, false);
    EXPECT_GT(c, 0);
    // The hit just started holds one of the two slots. Unless StopAll cleared the count, the
    // second of the next two plays would be refused.
    Sound().StopAll();  // counts start from nothing again
    EXPECT_GT(Sound().PlaySound("fx/hit", false, false), 0);
    EXPECT_GT(Sound().PlaySound("fx/hit", false, false), 0);
    // Five hits were accepted, but only the first two reached playback: the third was stopped
    // before a frame ran.
    EXPECT_EQ(engine::AudioLog::Count(Play::Play, "fx/hit"), 2);  // the last two have not loaded yet
}

TEST_F(SoundManagerTest, ExcludeIdStopsTheListedRowsOfTheSameKind) {
    const int64_t hit = Sound().PlaySound("fx/hit", true, false);
    const int64_t swap = Sound().PlaySound("fx/swap", true, false);
    const int64_t swapMusic = Sound().PlaySound("fx/swap", true, true);
    const int64_t coin = Sound().PlaySound("fx/coin", true, false);
    const int64_t boss = Sound().PlaySound("fx/boss", true, false);  // cuts 12 and 15 off
    EXPECT_FALSE(Running(hit));
    EXPECT_FALSE(Running(swap));
    EXPECT_TRUE(Running(swapMusic, true));  // music is another kind
    EXPECT_TRUE(Running(coin));
    EXPECT_TRUE(Running(boss));
    // Row 14 excludes itself, so a new coin replaces the old one. The exclusion must spare the
    // player being started, or neither would be left.
    const int64_t coin2 = Sound().PlaySound("fx/coin", true, false);  // lists its own id
    EXPECT_FALSE(Running(coin));
    EXPECT_TRUE(Running(coin2));
    EXPECT_GT(Sound().PlaySound("fx/hit", false, false), 0);  // the stopped hit gave its slot back
}

TEST_F(SoundManagerTest, RefusalsAndStoppingTwice) {
    testsupport::LogCapture log;
    EXPECT_EQ(Sound().PlaySound("fx/none", false, false), 0);
    EXPECT_EQ(log.CountContaining("音频文件找不到配置,name:fx/none"), 1);
    const int64_t id = Sound().PlaySound("fx/hit", true, false);
    Sound().StopSound(id, false);
    // The id is already gone, so this call logs the single error counted below; the first stop
    // logs none.
    Sound().StopSound(id, false);
    EXPECT_EQ(log.CountErrors("移出SoundPlayer失败，id:" + std::to_string(id)), 1);
    EXPECT_EQ(Sound().RunningCount(false), 0u);
}

TEST_F(SoundManagerTest, SettingsDelayAndTheInactiveNode) {
    const int64_t loop = Sound().PlaySound("fx/coin", true, false);
    Frames(2);
    EXPECT_FLOAT_EQ(Sound().TryGetSoundPlayer(loop, false)->Source()->Volume(), 0.5f);
    soundOn = false;
    // Makes players that already run take up the changed switch; the looping coin goes from 0.5 to
    // 0 without a restart.
    Sound().ChangeSoundSetting();
    EXPECT_FLOAT_EQ(Sound().TryGetSoundPlayer(loop, false)->Source()->Volume(), 0.0f);
    const int64_t quiet = Sound().PlaySound("fx/swap", true, false);
    Frames(2);
    EXPECT_FLOAT_EQ(Sound().TryGetSoundPlayer(quiet, false)->Source()->Volume(), 0.0f);  // starts silent

    Sound().PlaySound("fx/late", false, false);
    Frames(2);
    EXPECT_EQ(engine::AudioLog::Count(Play::Play, "fx/late"), 0);
    engine::Application::Advance(0.6);
    // Effects are still switched off here: a muted sound is played and logged all the same, at
    // volume 0.
    EXPECT_EQ(engine::AudioLog::Count(Play::Play, "fx/late"), 1);

    // A player whose node is inactive when its clip arrives ends at once and frees its slot.
    Sound().StopAll();
    // StopAll comes first so that the running count below covers only the two hits. They fill both
    // slots of row 12, so the two plays after reactivation succeed only if both slots were freed.
    Sound().RunRoot()->gameObject()->SetActive(false);
    Sound().PlaySound("fx/hit", false, false);
    Sound().PlaySound("fx/hit", false, false);
    Frames(2);
    EXPECT_EQ(Sound().RunningCount(false), 0u);
    Sound().RunRoot()->gameObject()->SetActive(true);
    EXPECT_GT(Sound().PlaySound("fx/hit", false, false), 0);
    EXPECT_GT(Sound().PlaySound("fx/hit", false, false), 0);
}

TEST(SoundClipAsset, DescriptionsAreCheckedBeforeUse) {
    testsupport::LogCapture log;
    ASSERT_NE(Hotfix::SoundClipAsset::Parse("ui/ok", R"({"length": 0.25})"), nullptr);
    EXPECT_FLOAT_EQ(Hotfix::SoundClipAsset::Parse("ui/ok", R"({"length": 0.25})")->length, 0.25f);
    // In turn: empty, not JSON, a length of the wrong type, negative, far too large, and an array
    // instead of an object. Each gives null and one error, hence 6.
    for (const char* bad : {"", "not json", R"({"length": "long"})", R"({"length": -1})", R"({"length": 1e9})", "[1]"})
        EXPECT_EQ(Hotfix::SoundClipAsset::Parse("ui/bad", bad), nullptr) << bad;
    EXPECT_EQ(log.CountErrors("ui/bad"), 6);
}

}  // namespace
