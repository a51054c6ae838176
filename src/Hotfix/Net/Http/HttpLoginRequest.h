// The log-in request: the device id; the reply's data is the saved player record.
#pragma once

#include <string>

#include "Hotfix/Net/Http/HttpRequestData.h"

namespace Hotfix {

class HttpLoginRequest : public HttpRequestData {
public:
    std::string mac;  // the device id

    std::string Path() const override { return "/userdata/download"; }
    std::string ToJson() const override;
};

}  // namespace Hotfix
