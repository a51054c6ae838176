// The battle run as the game stage drives it (IBattleRun): a fresh GameModel for every entry of
// the game stage, set up by Init and dropped by Dispose. Install puts it in the stage's slot and
// fills the seams the run provides to the models below it: the battle's pause and resume for the
// guide model, and the battle's advertisement count for the advertisement model.
#pragma once

#include "Hotfix/Stage/StageServices.h"

namespace Hotfix {

class GameRun : public IBattleRun {
public:
    // Installs the battle run and its seams (at start-up, next to RegisterGameModels).
    static void Install();

    engine::Task<> LoadSkillResources() override;
    void Init() override;
    void GamePrepare() override;
    void Update(float deltaTime) override;
    void Dispose() override;
};

}  // namespace Hotfix
