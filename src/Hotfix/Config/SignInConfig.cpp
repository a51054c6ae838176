/*
 * Gives the table "SignIn" its name, read from the header's kName.
 */
#include "Hotfix/Config/SignInConfig.h"

namespace Hotfix {

std::string SignInConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
