// The base of every socket reply body. `ErrCode` is 0 for success; a body without an "ErrCode"
// key keeps -1 and HasErrCode false: it is no error reply (data pushed by the server), and shows
// no error tip. Derived replies read their own fields in FromJson after the base's.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Hotfix {

class ResponseData {
public:
    virtual ~ResponseData() = default;

    int32_t ErrCode = -1;
    bool HasErrCode = false;

    // Reads the fields of a JSON object; false for something else or a field of the wrong type.
    virtual bool FromJson(const nlohmann::json& body);
};

}  // namespace Hotfix
