#include "Hotfix/Config/ErrorCodeConfig.h"

namespace Hotfix {

std::string ErrorCodeConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
