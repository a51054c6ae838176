// Shared by the socket tests: a received message and the bytes of one frame as the peer writes it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BaseLib/Net/SocketData.h"

namespace sockettest {

using Bytes = std::vector<uint8_t>;

struct Message {
    uint16_t protocol;
    std::string body;
    bool operator==(const Message&) const = default;
};

inline Bytes Frame(uint16_t protocol, const std::string& body) {
    auto head = BaseLib::SocketData::GetHeadBytes(protocol, body.size());
    Bytes out(head->size() + body.size());
    std::copy(head->begin(), head->end(), out.begin());
    std::copy(body.begin(), body.end(), out.begin() + 4);
    return out;
}

}  // namespace sockettest
