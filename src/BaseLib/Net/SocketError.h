// A failure of the TCP message socket, queued for the main thread.
#pragma once

#include <string>

namespace BaseLib {

enum class SocketErrorType { UnReachable = 0, ServerClose = 1, ReceiveError = 2, SendError = 3 };

struct SocketError {
    SocketErrorType Type = SocketErrorType::UnReachable;
    std::string Msg;
};

}  // namespace BaseLib
