/*
 * Checks how battle scenarios are read from JSON, both from a file and from text in memory. One
 * test loads the shipped basic scenario and samples values from its sections. The other feeds
 * malformed texts to the parser, and a missing path to the loader, and expects an empty result
 * plus a message in the error string.
 */
#include "tools/battlesim/lib/Scenario.h"

#include <gtest/gtest.h>

namespace {

using battlesim::Scenario;

TEST(Scenario, ReadsTheFileFormat) {
    std::string error;
    auto s = Scenario::Load(std::string(LB_SOURCE_DIR) + "/tools/battlesim/scenarios/basic.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->seed, 7u);
    ASSERT_EQ(s->heroes.size(), 2u);
    EXPECT_EQ(s->heroes[1].skills, (std::vector<std::pair<int32_t, int32_t>>{{1002, 1}}));
    EXPECT_FLOAT_EQ(s->heroes[0].attrs.Get(Game::AttributeType::CriticalRate), 0.2f);
    // Fatal on purpose, because the next line dereferences the result.
    ASSERT_NE(s->FindMonster(1002), nullptr);
    EXPECT_EQ(s->FindMonster(1002)->bossType, 2);
    ASSERT_EQ(s->waves.size(), 3u);
    EXPECT_EQ(s->waves[2].leader, 1002);
    EXPECT_EQ(s->actions.front().what, "attack");
    EXPECT_FLOAT_EQ(s->actions.front().every, 0.5f);
}

// The scenario is outside input: every malformed field is refused with its place named.
TEST(Scenario, RefusesMalformedScenarios) {
    // Messages are matched as parts, so wording around them may change, but the named place must
    // stay. Each text carries the one fault it is tested for. For example, 1e300 fits a double but
    // not a float, whose largest value is about 3.4e38, and monster 5 is unknown because that text
    // defines no monsters.
    const struct { const char* text; const char* message; } cases[] = {
        {"[1]", "not a JSON object"},
        {"{", "not a JSON object"},
        {R"({"seed": -1})", "scenario.seed: is out of range"},
        {R"({"seed": 1.5})", "scenario.seed: is not an integer"},
        {R"({"maxSeconds": 0})", "scenario.maxSeconds: is not positive"},
        {R"({"heroes": [{"attrs": {"Atack": 1}}]})", "heroes[0].attrs: no attribute named Atack"},
        {R"({"heroes": [{"skills": [[1001]]}]})", "heroes[0].skills: holds an entry"},
        {R"({"heroes": [{"cfgId": "x"}]})", "heroes[0].cfgId: is not a number"},
        {R"({"monsters": {"abc": {}}})", "monsters.abc: the key is not a positive monster id"},
        {R"({"monsters": {"1": {"attrs": {"Hp": 1e300}}}})", "monsters.1.attrs.Hp: is not a finite float"},
        {R"({"waves": [{"members": [5]}]})", "waves[0]: names the unknown monster 5"},
        {R"({"actions": [{"do": "explode"}]})", "actions[0].do: \"explode\" is no action"},
        {R"({"actions": [{"do": "attack", "target": "weakest"}]})", "actions[0].target: is not nearest"},
        {R"({"actions": [{"do": "pause", "every": -1}]})", "actions[0].every: is negative"},
        {R"({"towerQualityAdd": [0, "a"]})", "towerQualityAdd: holds a value"},
        {R"({"skillActions": {"x1": "gear"}})", "scenario.skillActions.x1: the key is not a positive skill id"},
        {R"({"bulletKinds": {"1101": "rocket"}})", "scenario.bulletKinds.1101: is not a bullet kind"},
        {R"({"bulletKinds": {"0": "gear"}})", "scenario.bulletKinds.0: the key is not a positive skill id"},
    };
    for (const auto& c : cases) {
        // A new string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(Scenario::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    // An unreadable file has its own message, distinct from the one for text that is not a JSON
    // object.
    EXPECT_FALSE(Scenario::Load("/nonexistent/scenario.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
