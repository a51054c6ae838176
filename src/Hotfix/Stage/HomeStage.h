// The stage between battles: the home scene with the home window and the main music. Until the
// screens provide the home window, the stage stops after the music starts and says so.
#pragma once

#include "Hotfix/Stage/StageBase.h"

namespace Hotfix {

class HomeStage : public StageBase {
public:
    static constexpr const char* kScene = "HomeScene";
    static constexpr const char* kMusic = "bgm/ui_music_main";

    HomeStage() : StageBase(StageType::HomeStage) {}
    void OnExit() override;

protected:
    engine::Task<> OnEnter(engine::Args args) override;
};

}  // namespace Hotfix
