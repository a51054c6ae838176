// The stage of one battle: the battle scene, the battle's skill resources, the battle run set up,
// the battle window and the battle preparation; from then on every physics step steps the run. The
// battle window never opens sooner than 0.7 s after the battle scene has loaded. Leaving the stage
// disposes the run before the battle window closes.
//
// The run comes through StageServices::BattleRun; without it (or without the battle window) the
// stage stops and says so.
#pragma once

#include <memory>

#include "Hotfix/Stage/StageBase.h"
#include "Hotfix/Stage/StageServices.h"

namespace Hotfix {

class GameStage : public StageBase {
public:
    static constexpr const char* kScene = "BattleScene";
    // The battle window's layout when no battle window is registered (PreLoadRes).
    static constexpr const char* kWindowLayout = "Game/GameWindow";
    static constexpr double kWindowDelay = 0.7;

    GameStage() : StageBase(StageType::GameStage) {}
    void OnExit() override;
    // Announces the battle window's layout and the hero resource "Wall" for preloading.
    static void PreLoadRes();

protected:
    engine::Task<> OnEnter(engine::Args args) override;
    void OnUpdate(float deltaTime) override;

private:
    std::shared_ptr<IBattleRun> m_run;  // the run of this entry
};

}  // namespace Hotfix
