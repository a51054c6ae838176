// The record upload: the device id, the type "0" and the whole saved record as one JSON string.
#pragma once

#include <string>

#include "Hotfix/Net/Http/HttpRequestData.h"

namespace Hotfix {

class HttpPushDataRequest : public HttpRequestData {
public:
    std::string mac;
    std::string type = "0";
    std::string data;

    std::string Path() const override { return "/userdata/upload"; }
    std::string ToJson() const override;
};

}  // namespace Hotfix
