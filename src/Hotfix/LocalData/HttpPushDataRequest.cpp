#include "Hotfix/LocalData/HttpPushDataRequest.h"

#include "Hotfix/LocalData/RecordJson.h"

namespace Hotfix {

std::string HttpPushDataRequest::ToJson() const {
    // Written by hand: the record text is the bulk of the body and is escaped once, in place.
    std::string out;
    out.reserve(data.size() + data.size() / 8 + mac.size() + 40);
    out += "{\"mac\":";
    RecordJson::AppendString(out, mac);
    out += ",\"type\":";
    RecordJson::AppendString(out, type);
    out += ",\"data\":";
    RecordJson::AppendString(out, data);
    out += '}';
    return out;
}

}  // namespace Hotfix
