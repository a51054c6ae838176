/*
 * Gives the config table its name, "Chapter", from kName.
 */
#include "Hotfix/Config/ChapterConfig.h"

namespace Hotfix {

std::string ChapterConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
