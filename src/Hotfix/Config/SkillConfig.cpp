/*
 * Gives the table "Skill" its name, read from the header's kName.
 */
#include "Hotfix/Config/SkillConfig.h"

namespace Hotfix {

std::string SkillConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
