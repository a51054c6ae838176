/*
 * Gives the table "MonsterRefresh" its name, read from the header's kName.
 */
#include "Hotfix/Config/MonsterRefreshConfig.h"

namespace Hotfix {

std::string MonsterRefreshConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
