// The battle is a function of its scenario and seed: two runs of the strikes scenario (strikes,
// breaths, beams, pulses, buffs and bullets) give one event log, also after fifty battles in the
// process, and every battle leaves nothing behind. The hash is also a fixed value, so that the
// normal and the sanitizer build are held to the same log.
#include <string>

#include "Game/support/BattleFixture.h"
#include "tools/battlesim/lib/BattleHarness.h"
#include "tools/battlesim/lib/Scenario.h"

namespace {

class BattleDeterminismTest : public battletest::BattleFixture {
public:
    static battlesim::Scenario Load(float maxSeconds) {
        std::string error;
        auto scenario = battlesim::Scenario::Load(std::string(LB_SOURCE_DIR) + "/tools/battlesim/scenarios/strikes.json", error);
        EXPECT_TRUE(scenario) << error;
        if (!scenario) return {};
        if (maxSeconds > 0) scenario->maxSeconds = maxSeconds;
        return std::move(*scenario);
    }
    // Plays the scenario to its end; the log's hash, empty when the battle left something behind.
    static std::string Play(float maxSeconds, battlesim::BattleHarness::Outcome* outcome = nullptr) {
        battlesim::BattleHarness harness(Load(maxSeconds));
        const auto result = harness.Run();
        if (outcome) *outcome = result;
        EXPECT_TRUE(harness.Clean()) << harness.CleanReport();
        return harness.Clean() ? harness.Log().HashText() : std::string();
    }
};

TEST_F(BattleDeterminismTest, OneScenarioAndSeedGiveOneLog) {
    battlesim::BattleHarness::Outcome outcome{};
    const std::string first = Play(0, &outcome);
    EXPECT_EQ(outcome, battlesim::BattleHarness::Outcome::Victory);
    EXPECT_EQ(Play(0), first);
    EXPECT_EQ(first, "3af7aeb1ad1fa6ec");

    // Fifty short battles in a row: each leaves nothing behind and the last logs as the first.
    const std::string shortRun = Play(4);
    ASSERT_FALSE(shortRun.empty());
    for (int i = 0; i < 49; ++i) ASSERT_EQ(Play(4), shortRun) << "battle " << i + 2;
}

}  // namespace
