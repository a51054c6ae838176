// The table "SignIn": rows SignInDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/SignInDef.h"

namespace Hotfix {

class SignInConfig : public BaseLib::ConfigTable<SignInConfig, SignInDef> {
public:
    static constexpr const char* kName = "SignIn";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
