// A battle scenario played through the harness for the behaviour tests: parse the scenario text,
// begin it, step it, find its units and the tasks of their trees. The harness is ended (and its
// clean-up checked) after each test.
#pragma once

#include <memory>
#include <string>

#include "Game/support/BattleFixture.h"
#include "engine/BehaviourTree/BehaviourTree.h"
#include "tools/battlesim/lib/BattleHarness.h"
#include "tools/battlesim/lib/Scenario.h"

namespace battletest {

class ScenarioFixture : public BattleFixture {
public:
    void TearDown() override {
        if (harness) {
            harness->End();
            EXPECT_TRUE(harness->Clean()) << harness->CleanReport();
            harness.reset();
        }
        BattleFixture::TearDown();
    }

    // Parses and begins the scenario; false (with the reason) when it does not parse.
    bool Begin(const std::string& text) {
        std::string error;
        auto s = battlesim::Scenario::Parse(text, error);
        EXPECT_TRUE(s) << error;
        if (!s) return false;
        harness = std::make_unique<battlesim::BattleHarness>(std::move(*s));
        return harness->Begin();
    }
    // Ends the scenario and checks that nothing of it is left (for tests that play several).
    void EndScenario() {
        harness->End();
        EXPECT_TRUE(harness->Clean()) << harness->CleanReport();
        harness.reset();
    }
    void Steps(int n) {
        for (int i = 0; i < n && !harness->Finished(); ++i) harness->Step();
    }
    // Steps until `done` holds (checked before each step); whether it did.
    template <class F>
    bool StepUntil(F done, int maxSteps = 1000) {
        for (int i = 0; i < maxSteps && !done() && !harness->Finished(); ++i) harness->Step();
        return done();
    }
    // The nth listed monster of a kind (in listing order), or nullptr.
    static Game::Monster* MonsterOf(int32_t cfgId, int nth = 0) {
        for (const auto& m : Battle().AllMonsters())
            if (m->FighterData() && m->FighterData()->CfgId == cfgId && nth-- == 0) return m.get();
        return nullptr;
    }
    static Game::Hero* HeroAt(int index) {
        const auto& column = Battle().AllHeroes();
        return index < static_cast<int>(column.size()) ? column[static_cast<size_t>(index)].get() : nullptr;
    }
    // The task of the fighter's tree node named `name`, as a T.
    template <class T>
    static T* TaskOf(Game::FighterUnit* fighter, const char* name) {
        engine::bt::BehaviourTree* tree = fighter ? fighter->BehaviourTree() : nullptr;
        return tree ? dynamic_cast<T*>(tree->FindTask(name)) : nullptr;
    }
    float Now() const { return Battle().GetBattleTime(); }

    std::unique_ptr<battlesim::BattleHarness> harness;
};

}  // namespace battletest
