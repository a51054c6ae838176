// The reply envelope of the game server: {"status", "time", "data"}. Replies with more members
// derive from it and read them in FromJson.
//
// Reading keeps the defaults for absent members (status and data empty, no time); a member of the
// wrong type makes the whole reply unreadable, as does a "time" outside 1970 .. 9999 or a body that
// is not a JSON object.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Hotfix {

class HttpResponseData {
public:
    virtual ~HttpResponseData() = default;

    // The last millisecond of the year 9999 UTC: a later "time" (or one before 1970) is refused.
    static constexpr int64_t kMaxTime = 253402300799999;

    std::string status;  // "ok": success
    int64_t time = 0;    // the server's clock, ms since 1970 UTC
    bool hasTime = false;  // the reply carried "time"
    std::string data;    // the payload text

    // Reads the members from the reply object; false when one has the wrong type.
    virtual bool FromJson(const nlohmann::json& reply);
};

}  // namespace Hotfix
