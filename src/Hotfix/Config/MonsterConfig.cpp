/*
 * Gives the table "Monster" its name, read from the header's kName.
 */
#include "Hotfix/Config/MonsterConfig.h"

namespace Hotfix {

std::string MonsterConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
