/*
 * Follows a vibration request from DeviceUtil, through the player's switch, to VibrationManager
 * and on to a vibrator that records what it is told. The manager is a component on a persistent
 * game object made on first use, and it gets its vibrator from a replaceable source that may fail
 * and be asked again. Manager, vibrator source and switch are static state, so the fixture resets
 * them on both sides of each test. The tests look at three things: the recorded calls, how often
 * the source was asked, and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/SDK/RecordingVibrator.h"
#include "BaseLib/SDK/VibrationManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::DeviceUtil;
using BaseLib::IVibrator;
using BaseLib::RecordingVibrator;
using BaseLib::VibrationManager;
using Kind = RecordingVibrator::Kind;

class VibrationManagerTest : public EngineFixture {
protected:
    // The engine comes up first and goes down last, because the manager lives on a game object and
    // has to be reset while the engine is still there.
    void SetUp() override {
        EngineFixture::SetUp();
        VibrationManager::ResetForTests();
        DeviceUtil::ResetForTests();
    }
    void TearDown() override {
        VibrationManager::ResetForTests();
        DeviceUtil::ResetForTests();
        EngineFixture::TearDown();
    }
    // Installs a source that hands out `vibrator` and counts how often it is asked.
    void UseVibrator(std::shared_ptr<RecordingVibrator> vibrator) {
        // The fixture keeps its own reference so that tests can read the records. The source
        // captures the fixture by pointer, so it must not be called once the test has ended.
        m_vibrator = std::move(vibrator);
        VibrationManager::SetVibratorSource([this](std::string&) -> std::shared_ptr<IVibrator> {
            ++m_sourceCalls;
            return m_vibrator;
        });
    }
    std::shared_ptr<RecordingVibrator> m_vibrator;
    // Zero shows that a call stopped before it reached the vibrator, and one shows that the
    // vibrator was kept after the first request.
    int m_sourceCalls = 0;
};

struct SwitchCase {
    // Becomes the suffix of the test's name, for which GoogleTest accepts only letters, digits and
    // underscores, so no spaces here.
    const char* what;
    std::optional<bool> vibrationOn;  // none: no switch installed
    bool vibrates;
};

class VibrationSwitch : public VibrationManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(VibrationSwitch, VibrateShortObeysThePlayersSwitch) {
    const SwitchCase& c = GetParam();
    UseVibrator(std::make_shared<RecordingVibrator>());
    // With no value, no query is installed at all, and a missing switch must count as on.
    if (c.vibrationOn) DeviceUtil::SetVibrationEnabledQuery([on = *c.vibrationOn] { return on; });
    DeviceUtil::VibrateShort();
    if (c.vibrates) {
        ASSERT_EQ(m_vibrator->Records().size(), 1u);
        EXPECT_EQ(m_vibrator->Records()[0].kind, Kind::Waveform);
        // Timings alternate off and on in milliseconds, starting with off, as in Android's
        // vibrator API: wait 0, then vibrate for 10. A repeat of -1 plays it once.
        EXPECT_EQ(m_vibrator->Records()[0].timings, (std::vector<int64_t>{0, 10}));
        EXPECT_EQ(m_vibrator->Records()[0].repeat, -1);
    } else {
        EXPECT_TRUE(m_vibrator->Records().empty());
        // The switch is checked before the manager is touched, so a player who turned vibration
        // off does not even get the persistent object.
        EXPECT_EQ(m_sourceCalls, 0) << "the vibrator is not even reached";
        EXPECT_FALSE(VibrationManager::Exists());
        EXPECT_EQ(engine::GameObject::Find(VibrationManager::kObjectName), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, VibrationSwitch,
                         ::testing::Values(SwitchCase{"noSwitch", std::nullopt, true}, SwitchCase{"on", true, true},
                                           SwitchCase{"off", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(VibrationManagerTest, TheSwitchIsReadAtEveryCall) {
    UseVibrator(std::make_shared<RecordingVibrator>());
    bool on = true;
    // Captures the flag by reference, so the changes below reach the query. With on, off, on, two
    // of the three calls vibrate; a value remembered from the first call would give three.
    DeviceUtil::SetVibrationEnabledQuery([&on] { return on; });
    DeviceUtil::VibrateShort();
    on = false;
    DeviceUtil::VibrateShort();
    on = true;
    DeviceUtil::VibrateShort();
    EXPECT_EQ(m_vibrator->VibrationCount(), 2);
}

class VibrationApiLevel : public VibrationManagerTest,
                          public ::testing::WithParamInterface<std::pair<int32_t, Kind>> {};

// Levels 25 and 26 sit on either side of the limit. Whichever call is chosen, the same timings and
// repeat index must arrive.
TEST_P(VibrationApiLevel, WaveformEffectsAboveLevel25AndThePatternCallBelow) {
    const auto [level, kind] = GetParam();
    UseVibrator(std::make_shared<RecordingVibrator>(true, level));
    const int64_t pattern[] = {0, 30, 20, 30};
    // The repeat value is an index into the pattern: after 0, 30, 20, 30 has played, it goes on
    // from index 2, which is 20 off and 30 on, over and over.
    VibrationManager::Instance()->VibratePattern(pattern, 2);
    ASSERT_EQ(m_vibrator->Records().size(), 1u);
    EXPECT_EQ(m_vibrator->Records()[0].kind, kind);
    EXPECT_EQ(m_vibrator->Records()[0].timings, (std::vector<int64_t>{0, 30, 20, 30}));
    EXPECT_EQ(m_vibrator->Records()[0].repeat, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, VibrationApiLevel,
                         ::testing::Values(std::pair{26, Kind::Waveform}, std::pair{33, Kind::Waveform},
                                           std::pair{25, Kind::Pattern}, std::pair{21, Kind::Pattern}));

TEST_F(VibrationManagerTest, ThePersistentObjectIsMadeOnFirstUseAndKeptAcrossSceneLoads) {
    UseVibrator(std::make_shared<RecordingVibrator>());
    EXPECT_FALSE(VibrationManager::Exists());
    VibrationManager* m = VibrationManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(VibrationManager::Instance(), m);
    EXPECT_EQ(m->gameObject()->Name(), "VibrationManager");
    EXPECT_EQ(engine::GameObject::Find("VibrationManager"), m->gameObject());

    engine::SceneManager::AddScene("Other", [] { return engine::GameObject::Create("Thing") != nullptr; });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
    engine::Application::RunFrames(2);
    EXPECT_EQ(VibrationManager::Instance(), m);
    // The persistent object sits in a scene of its own, so loading "Other" does not take it away.
    EXPECT_EQ(m->gameObject()->GetScene().Name(), "DontDestroyOnLoad");

    // Destroying the object from outside must not leave Instance with a dead pointer: Exists turns
    // false, and the next Instance call makes a new object under the same name.
    engine::Destroy(m->gameObject());
    engine::Application::RunFrames(1);
    EXPECT_FALSE(VibrationManager::Exists());
    VibrationManager* again = VibrationManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->Name(), "VibrationManager");
    again->VibrateShort();
    EXPECT_EQ(m_vibrator->VibrationCount(), 1);
    // Two manager objects have existed by now but the source was asked once, so the vibrator is
    // not tied to the life of either object.
    EXPECT_EQ(m_sourceCalls, 1) << "the vibrator service is reached once";
}

TEST_F(VibrationManagerTest, AFailedInitialisationIsLoggedAndTriedAgainOnTheNextCall) {
    auto vibrator = std::make_shared<RecordingVibrator>();
    int asked = 0;
    // The first request fails and gives its reason through the error parameter, which ends up in
    // the log. Later requests succeed.
    VibrationManager::SetVibratorSource([&](std::string& error) -> std::shared_ptr<IVibrator> {
        if (++asked == 1) {
            error = "no current activity";
            return nullptr;
        }
        return vibrator;
    });
    testsupport::LogCapture log;
    VibrationManager* m = VibrationManager::Instance();
    EXPECT_FALSE(m->HasVibrator());
    m->VibrateShort();  // a second attempt, which succeeds
    m->Cancel();
    EXPECT_EQ(log.CountErrors("Failed to initialize vibrator: no current activity"), 1);
    EXPECT_TRUE(VibrationManager::IsInitialized());
    EXPECT_EQ(vibrator->VibrationCount(), 1);
    EXPECT_EQ(vibrator->CancelCount(), 1);
    EXPECT_TRUE(m->HasVibrator());
    // One failed and one successful request: once there is a vibrator, Cancel and HasVibrator do
    // not ask the source again.
    EXPECT_EQ(asked, 2);
}

TEST_F(VibrationManagerTest, WithoutAVibratorEveryCallDoesNothing) {
    VibrationManager::SetVibratorSource([](std::string& error) -> std::shared_ptr<IVibrator> {
        error = "vibrator service missing";
        return nullptr;
    });
    testsupport::LogCapture log;
    VibrationManager* m = VibrationManager::Instance();
    m->VibrateShort();
    m->Cancel();
    EXPECT_FALSE(m->HasVibrator());
    EXPECT_FALSE(VibrationManager::IsInitialized());
    EXPECT_EQ(VibrationManager::Vibrator(), nullptr);
    // Two failures are logged for four calls, counting Instance, so not every call asks the source
    // again.
    EXPECT_EQ(log.CountErrors("Failed to initialize vibrator: vibrator service missing"), 2);
}

TEST_F(VibrationManagerTest, HasVibratorIsTheServicesAnswer) {
    for (bool has : {false, true}) {
        // A vibrator is kept once it has been obtained, so without this reset the second pass
        // would still get the answer of the first.
        VibrationManager::ResetForTests();
        UseVibrator(std::make_shared<RecordingVibrator>(has));
        EXPECT_EQ(VibrationManager::Instance()->HasVibrator(), has);
    }
}

TEST_F(VibrationManagerTest, PatternsTheVibratorWouldRejectAreRefused) {
    UseVibrator(std::make_shared<RecordingVibrator>());
    const std::vector<int64_t> twoSteps = {0, 10};
    const std::vector<int64_t> negative = {0, -10};
    struct Case {
        const char* what;
        std::vector<int64_t> pattern;
        int32_t repeat;
    };
    // The repeat index has to be -1 or a position inside the pattern. For two steps that leaves
    // -1, 0 and 1, so 2 is just past the end and -2 just below the range.
    const std::vector<Case> cases = {{"empty", {}, -1},
                                     {"negative duration", negative, -1},
                                     {"repeat past the end", twoSteps, 2},
                                     {"repeat below -1", twoSteps, -2}};
    testsupport::LogCapture log;
    for (const Case& c : cases) VibrationManager::Instance()->VibratePattern(c.pattern, c.repeat);
    EXPECT_EQ(m_vibrator->VibrationCount(), 0);
    // Each refusal is logged, so a bad pattern does not vanish silently.
    EXPECT_EQ(log.CountContaining("VibrationManager.VibratePattern() => refused"), static_cast<int>(cases.size()));
    // Index 1 is the last valid one for two steps, which shows that the upper limit is not drawn
    // too tightly.
    VibrationManager::Instance()->VibratePattern(twoSteps, 1);
    EXPECT_EQ(m_vibrator->VibrationCount(), 1);
}

TEST_F(VibrationManagerTest, TheDesktopBuildRecordsVibrations) {
    // No source is installed here, so the request goes to the desktop vibrator. This relies on
    // SetUp having cleared the source of an earlier test.
    DeviceUtil::VibrateShort();
    // The manager hands out the general interface, and the cast both proves the concrete type and
    // gives access to its records.
    auto* desktop = dynamic_cast<RecordingVibrator*>(VibrationManager::DesktopVibrator().get());
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(VibrationManager::Vibrator(), desktop);
    EXPECT_EQ(desktop->VibrationCount(), 1);
}

}  // namespace
