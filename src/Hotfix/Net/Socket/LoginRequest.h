// The socket log-in record: the player's token and id, kept by the socket model for whoever logs
// in over the socket. The token is a credential: it is never logged.
#pragma once

#include <cstdint>
#include <string>

namespace Hotfix {

struct LoginRequest {
    std::string Token;
    int32_t Pid = 0;
};

}  // namespace Hotfix
