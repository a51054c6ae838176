/*
 * Gives the table "RougeSkill" its name, read from the header's kName.
 */
#include "Hotfix/Config/RougeSkillConfig.h"

namespace Hotfix {

std::string RougeSkillConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
