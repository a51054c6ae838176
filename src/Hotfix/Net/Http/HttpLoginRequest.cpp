#include "Hotfix/Net/Http/HttpLoginRequest.h"

#include <nlohmann/json.hpp>

namespace Hotfix {

std::string HttpLoginRequest::ToJson() const { return nlohmann::ordered_json{{"mac", mac}}.dump(); }

}  // namespace Hotfix
