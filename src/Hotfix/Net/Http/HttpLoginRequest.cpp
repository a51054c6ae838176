/*
 * Writes the log-in body as a JSON object whose one key is "mac".
 */
#include "Hotfix/Net/Http/HttpLoginRequest.h"

#include <nlohmann/json.hpp>

namespace Hotfix {

std::string HttpLoginRequest::ToJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["mac"] = mac;
    return body.dump();
}

}  // namespace Hotfix
