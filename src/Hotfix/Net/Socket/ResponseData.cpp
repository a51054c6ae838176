/*
 * Reads the error code of a socket reply, leaving the defaults in place when it refuses the body.
 */
#include "Hotfix/Net/Socket/ResponseData.h"

#include <limits>

namespace Hotfix {

bool ResponseData::FromJson(const nlohmann::json& body) {
    if (!body.is_object()) return false;
    auto it = body.find("ErrCode");
    if (it == body.end()) return true;
    if (!it->is_number_integer()) return false;
    const int64_t code = it->get<int64_t>();
    // Checked in 64 bits, because 2147483648 would turn negative in the cast.
    if (code < std::numeric_limits<int32_t>::min() || code > std::numeric_limits<int32_t>::max()) return false;
    ErrCode = static_cast<int32_t>(code);
    HasErrCode = true;
    return true;
}

}  // namespace Hotfix
