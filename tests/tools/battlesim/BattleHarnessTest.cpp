// Whole battles through the harness: the battle-run model's part, the event log and its hash, and
// a clean Dispose.
#include "tools/battlesim/lib/BattleHarness.h"

#include <set>

#include "Game/support/BattleFixture.h"

namespace {

using battlesim::BattleHarness;
using battlesim::Scenario;

class BattleHarnessTest : public battletest::BattleFixture {
protected:
    static Scenario Basic() {
        std::string error;
        auto s = Scenario::Load(std::string(LB_SOURCE_DIR) + "/tools/battlesim/scenarios/basic.json", error);
        EXPECT_TRUE(s) << error;
        return s ? *s : Scenario();
    }
    static Scenario Parse(const std::string& text) {
        std::string error;
        auto s = Scenario::Parse(text, error);
        EXPECT_TRUE(s) << error;
        return s ? *s : Scenario();
    }
    struct Run {
        BattleHarness::Outcome outcome;
        std::string hash;
        bool clean;
        std::string left;
        std::vector<std::string> lines;
    };
    static Run Play(Scenario s) {
        BattleHarness h(std::move(s));
        Run r;
        r.outcome = h.Run();
        r.hash = h.Log().HashText();
        r.clean = h.Clean();
        r.left = h.CleanReport();
        r.lines = h.Log().Lines();
        return r;
    }
};

TEST_F(BattleHarnessTest, HeroesHoldTheWavesToVictoryAndLeaveNothingRunning) {
    Run r = Play(Basic());
    EXPECT_EQ(r.outcome, BattleHarness::Outcome::Victory);
    EXPECT_TRUE(r.clean) << r.left;
    int waves = 0, deaths = 0, damages = 0;
    for (const auto& line : r.lines) {
        waves += line.find(" wave ") != std::string::npos;
        deaths += line.find(" monster-dead 100") != std::string::npos;
        damages += line.find(" damage ") != std::string::npos;
    }
    EXPECT_EQ(waves, 3);
    EXPECT_EQ(deaths, 7);  // 2 + 3 + a member and its leader
    EXPECT_GT(damages, deaths);
    EXPECT_EQ(r.lines.back().substr(r.lines.back().find(' ') + 1), "dispose");
}

// One scenario, one seed: one event log, battle after battle in one process; another seed draws
// other criticals.
TEST_F(BattleHarnessTest, OneSeedGivesOneHash) {
    const Run first = Play(Basic());
    for (int i = 0; i < 3; ++i) {
        const Run again = Play(Basic());
        EXPECT_EQ(again.hash, first.hash) << "run " << i;
        EXPECT_EQ(again.lines, first.lines);
    }
    Scenario other = Basic();
    other.seed = 8;
    EXPECT_NE(Play(other).hash, first.hash);
}

// Every movement style, the splitter and the exploder walk on the role hero and two heroes, run by
// their trees: they strike the heroes, die of hits, the line and contact, and the run is won; one
// seed gives one log.
TEST_F(BattleHarnessTest, FightersOfEveryStyleWalkStrikeAndDie) {
    std::string error;
    auto s = Scenario::Load(std::string(LB_SOURCE_DIR) + "/tools/battlesim/scenarios/fighters.json", error);
    ASSERT_TRUE(s) << error;
    const Run first = Play(*s);
    EXPECT_EQ(first.outcome, BattleHarness::Outcome::Victory);
    EXPECT_TRUE(first.clean) << first.left;
    int strikes = 0, summons = 0;
    std::set<std::string> dead;
    for (const auto& line : first.lines) {
        strikes += line.find(" sound battle/hero_damage") != std::string::npos;
        summons += line.find(" summon ") != std::string::npos;
        if (auto at = line.find(" monster-dead "); at != std::string::npos) dead.insert(line.substr(at + 14, 4));
    }
    EXPECT_GE(strikes, 3);
    EXPECT_EQ(summons, 1);
    EXPECT_EQ(dead.size(), 8u);  // every kind
    EXPECT_EQ(Play(*s).hash, first.hash);
}

// The fight scenarios: the full line-up wins its waves, the weaker one loses, each the same way
// every time in one process (the bullet and effect models of the first battle come as those of a
// later one).
TEST_F(BattleHarnessTest, TheFightScenariosWinAndLoseTheSameWayEveryTime) {
    for (const char* name : {"victory", "defeat"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto s = Scenario::Load(std::string(LB_SOURCE_DIR) + "/tools/battlesim/scenarios/" + name + ".json", error);
        ASSERT_TRUE(s) << error;
        const Run first = Play(*s);
        EXPECT_EQ(first.outcome, std::string(name) == "victory" ? BattleHarness::Outcome::Victory
                                                                : BattleHarness::Outcome::Defeat);
        EXPECT_TRUE(first.clean) << first.left;
        const Run again = Play(*s);
        EXPECT_EQ(again.hash, first.hash);
    }
}

TEST_F(BattleHarnessTest, NoHeroLeftIsADefeat) {
    Scenario s = Basic();
    s.actions.clear();
    Scenario::Action hit;
    hit.what = "damageHero";
    hit.at = 0.5f;
    hit.hero = 0;
    hit.damage = 1000;
    s.actions.push_back(hit);
    hit.at = 0.7f;
    s.actions.push_back(hit);  // the second hero is at the head of the column by then
    Run r = Play(s);
    EXPECT_EQ(r.outcome, BattleHarness::Outcome::Defeat);
    EXPECT_TRUE(r.clean) << r.left;
    int heroDeaths = 0, sounds = 0;
    for (const auto& line : r.lines) {
        heroDeaths += line.find(" hero-death ") != std::string::npos;
        sounds += line.find(" sound battle/hero_death") != std::string::npos;
    }
    EXPECT_EQ(heroDeaths, 2);
    EXPECT_EQ(sounds, 2);
}

// Pause stops the battle clock and the waves; freeze and rapid fire are the host's boosters; a
// Dispose in the middle of everything (monsters loading, effects and boosters running) leaves
// nothing behind.
TEST_F(BattleHarnessTest, PauseBoostersAndDisposeMidBattle) {
    Scenario s = Parse(R"({
        "seed": 3, "maxSeconds": 30,
        "heroes": [{"cfgId": 101, "model": "hero_1001", "skills": [[1001, 0]], "attrs": {"Attack": 1, "Hp": 50}}],
        "monsters": {"1001": {"model": "monster_1001", "attrs": {"Hp": 1000}},
                     "1003": {"model": "monster_boss", "attrs": {"Hp": 1000}}},
        "waves": [{"members": [1001]}, {"members": [1001]}, {"members": [1003]}],
        "actions": [{"at": 1.0, "do": "pause"}, {"at": 3.0, "do": "resume"},
                    {"at": 3.1, "do": "freeze"}, {"at": 3.2, "do": "rapidFire"}, {"at": 3.3, "do": "rapidFire"},
                    {"at": 5.0, "do": "dispose"}]})");
    BattleHarness h(s);
    ASSERT_TRUE(h.Begin());
    h.StepFor(2);
    auto& battle = Game::BattleManager::Instance();
    EXPECT_NEAR(battle.GetBattleTime(), 1.0f, 0.03f);  // paused after 1 s of run time
    EXPECT_EQ(h.WavesLeft(), 2);
    EXPECT_TRUE(h.IsRunPaused());
    h.StepFor(1.25f);
    EXPECT_TRUE(h.HasFrozenMonster());
    EXPECT_FLOAT_EQ(battle.HeroRapidFire, 10);
    EXPECT_TRUE(battle.AllHeroes()[0]->HasEffect("FightEffect/FX_SpeedBuffEffect"));
    h.StepFor(1.2f);  // the second wave arrives 2 s of battle time after the first
    EXPECT_EQ(h.WavesLeft(), 1);
    while (!h.Finished()) h.Step();
    EXPECT_EQ(h.GetOutcome(), BattleHarness::Outcome::Disposed);
    h.End();
    EXPECT_TRUE(h.Clean()) << h.CleanReport();
    EXPECT_EQ(h.Log().Count("rapid-fire"), 1);  // not twice while it runs
    EXPECT_EQ(h.Log().Count("pause"), 1);
}

}  // namespace
