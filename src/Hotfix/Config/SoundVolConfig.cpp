/*
 * Gives the table "SoundVol" its name, read from the header's kName.
 */
#include "Hotfix/Config/SoundVolConfig.h"

namespace Hotfix {

std::string SoundVolConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
