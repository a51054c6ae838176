/*
 * Parses an event's raw body into the given reply without throwing on malformed text; a failure
 * logs the protocol and size, not the content.
 */
#include "Hotfix/Net/Socket/SocketEvent.h"

#include "BaseLib/Utils/Logger.h"

namespace Hotfix {

bool SocketEvent::Read(ResponseData& reply) const {
    const nlohmann::json body = nlohmann::json::parse(_data, nullptr, false);
    if (!body.is_discarded() && reply.FromJson(body)) return true;
    BaseLib::Logger::LogError("SocketEvent.GetResponse() => unreadable body of protocol " + std::to_string(Protocol) +
                              " (" + std::to_string(_data.size()) + " bytes)");
    return false;
}

}  // namespace Hotfix
