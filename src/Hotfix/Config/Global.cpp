#include "Hotfix/Config/Global.h"

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/GlobalConfig.h"

namespace Hotfix {

const GlobalDef* Global::Def() {
    if (_globalDef) return _globalDef;
    _globalDef = GlobalConfig::Get(1);
    if (!_globalDef && !s_reportedMissing) {
        s_reportedMissing = true;
        BaseLib::Logger::LogError("Global.Def => the table Global has no row 1");
    }
    return _globalDef;
}

void Global::Forget() {
    _globalDef = nullptr;
    s_reportedMissing = false;
}

}  // namespace Hotfix
