// What the stages reach in parts that later work provides: the game data's table registration and
// analytics model, the SDK manager, the application-update dialog and the battle run. Each part
// installs its slot at start-up (StageServices::Installed()); tests install recording stand-ins.
// A stage that finds a slot empty says so in the log, and where the missing part is needed to go
// on it stops there and says so on the loading view: nothing pretends a missing part works.
#pragma once

#include <functional>
#include <memory>

#include "engine/Routines/Task.h"

namespace Hotfix {

class AlertDialogView;

// The model of one battle run, as the game stage drives it.
class IBattleRun {
public:
    virtual ~IBattleRun() = default;
    // Loads the battle's skill resources once per run; later calls complete at once.
    virtual engine::Task<> LoadSkillResources() = 0;
    // Sets the run up for the chosen level.
    virtual void Init() = 0;
    // Starts the battle preparation (start boosters, start wheel or first guide).
    virtual void GamePrepare() = 0;
    // One physics step of the run.
    virtual void Update(float deltaTime) = 0;
    // Ends the battle and drops the run's model.
    virtual void Dispose() = 0;
};

struct StageServices {
    // Registers every configuration table with the table loader.
    std::function<void()> RegisterTables;
    // Creates the SDK manager.
    std::function<void()> StartSdk;
    // Initialises the analytics model.
    std::function<void()> StartAnalytics;
    // Makes the application-update dialog; `later` is its continue action.
    std::function<std::shared_ptr<AlertDialogView>(std::function<void()> later)> MakeUpdateDialog;
    // The battle run the game stage drives.
    std::shared_ptr<IBattleRun> BattleRun;

    static StageServices& Installed() {
        static StageServices services;
        return services;
    }
    static void ResetForTests() { Installed() = StageServices{}; }
};

}  // namespace Hotfix
