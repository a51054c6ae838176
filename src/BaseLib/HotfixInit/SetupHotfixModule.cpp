/*
 * Loads the game side when the module is entered and leaves the module straight afterwards.
 */
#include "BaseLib/HotfixInit/SetupHotfixModule.h"

#include "BaseLib/HotfixInit/HotFixManager.h"

namespace BaseLib {

void SetupHotfixModule::OnEnter() { engine::Fire(Run()); }

engine::Task<> SetupHotfixModule::Run() {
    HotFixManager::Load();
    Exit();
    co_return;
}

}  // namespace BaseLib
