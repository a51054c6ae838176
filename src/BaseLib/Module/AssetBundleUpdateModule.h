// The first start-up module: prepares loading from the content packages and, when the start-up
// object allows it and the device has a network, checks the remote content and downloads what
// changed. Ends with the loading bar moving to 30 % over 1.5 s; the hand-over module follows.
// Built-in content that is missing or damaged (AssetBundleMgr::CheckBuiltInContent) is a start-up
// failure (StartupFailure): the module then ends without Exit, so nothing is handed over.
#pragma once

#include "BaseLib/Module/ModuleBase.h"
#include "engine/Routines/Task.h"

namespace BaseLib {

class AssetBundleUpdateModule : public ModuleBase {
public:
    static constexpr float kExitProgress = 0.3f;
    static constexpr float kExitProgressSeconds = 1.5f;

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    engine::Task<> Run();
};

}  // namespace BaseLib
