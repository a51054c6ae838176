#include "Hotfix/Net/Http/HttpResponseData.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace Hotfix {

namespace {

// A text member: absent or null keeps the default; any other type fails the read.
bool ReadText(const nlohmann::json& reply, const char* key, std::string& out) {
    auto it = reply.find(key);
    if (it == reply.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool HttpResponseData::FromJson(const nlohmann::json& reply) {
    if (!ReadText(reply, "status", status) || !ReadText(reply, "data", data)) return false;
    auto it = reply.find("time");
    if (it == reply.end() || it->is_null()) return true;
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX)) return false;
    // A clock before 1970 or past the year 9999 is no clock: the server time adds the device clock's
    // advance and the zone offset to it, which must not overflow.
    if (it->get<int64_t>() < 0 || it->get<int64_t>() > kMaxTime) return false;
    time = it->get<int64_t>();
    hasTime = true;
    return true;
}

}  // namespace Hotfix
