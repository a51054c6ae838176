// The table "ErrorCode": rows ErrorCodeDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/ErrorCodeDef.h"

namespace Hotfix {

class ErrorCodeConfig : public BaseLib::ConfigTable<ErrorCodeConfig, ErrorCodeDef> {
public:
    static constexpr const char* kName = "ErrorCode";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
