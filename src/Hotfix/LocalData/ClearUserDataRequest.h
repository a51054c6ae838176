// The account deletion: the server forgets the record of this device id.
#pragma once

#include <string>

#include "Hotfix/Net/Http/HttpRequestData.h"

namespace Hotfix {

class ClearUserDataRequest : public HttpRequestData {
public:
    std::string mac;

    std::string Path() const override { return "/userdata/clear"; }
    std::string ToJson() const override;
};

}  // namespace Hotfix
