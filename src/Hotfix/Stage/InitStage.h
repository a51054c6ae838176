// The first stage: loads what every later stage needs (the configuration tables, the sprite-atlas
// index, the texts and font of the current language), registers the windows, starts the analytics
// model and checks whether the application is older than the content server's. Then it hands over
// to the login stage, at once or after the update dialog's continue.
//
// Damaged tables or a damaged language table end start-up (BaseLib::StartupFailure: logged and
// shown on the loading view; the player does not play on damaged data). A missing table file or a
// missing or refused atlas index is logged and the stage goes on. Entered once per run.
#pragma once

#include "Hotfix/Stage/StageBase.h"

namespace Hotfix {

class InitStage : public StageBase {
public:
    InitStage() : StageBase(StageType::InitStage) {}

    void OnExit() override;
    // Announces the scenes to preload and warms the "Common" and "Icon" atlases; not awaited.
    static void AddPreLoadRes();

protected:
    engine::Task<> OnEnter(engine::Args args) override;
    // Whether the content server announced a newer application (from the start-up's content check).
    virtual bool NeedUpdateAppVersion() const;

private:
    static void EnterLoginStage();
};

}  // namespace Hotfix
