// The status text of a successful game-server reply.
#pragma once

namespace Hotfix {

struct StatusCode {
    static constexpr const char* Ok = "ok";
};

}  // namespace Hotfix
