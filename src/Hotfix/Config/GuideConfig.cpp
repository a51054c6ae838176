/*
 * Gives the table "Guide" its name, read from the header's kName.
 */
#include "Hotfix/Config/GuideConfig.h"

namespace Hotfix {

std::string GuideConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
