// The last start-up module: hands the program over to the game side's entry object.
#pragma once

#include "BaseLib/Module/ModuleBase.h"
#include "engine/Routines/Task.h"

namespace BaseLib {

class SetupHotfixModule : public ModuleBase {
protected:
    void OnEnter() override;
    void OnExit() override {}

private:
    engine::Task<> Run();
};

}  // namespace BaseLib
