/*
 * Lets the module clean up before the manager starts the next one.
 */
#include "BaseLib/Module/ModuleBase.h"

#include "BaseLib/Module/ModuleManager.h"

namespace BaseLib {

void ModuleBase::Exit() {
    OnExit();
    ModuleManager::Instance().ModuleEnd(this);
}

}  // namespace BaseLib
