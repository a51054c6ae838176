/*
 * Returns "Buff", the same name the battle's own table uses.
 */
#include "Hotfix/Config/BuffConfig.h"

namespace Hotfix {

std::string BuffConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
