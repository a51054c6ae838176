// Where models subscribe to socket messages by protocol number. The socket model provides it and
// installs itself here when it is built; until then no hub is installed, and a model that declares
// socket listeners is told so in the log when it initialises.
#pragma once

#include <cstdint>

#include "HotfixFramework/Event/EventListener.h"

namespace Hotfix {

class SocketEventHub {
public:
    virtual ~SocketEventHub() = default;
    virtual void AddSocketEventListener(uint16_t protocol, const EventListener& listener) = 0;
    virtual void RemoveSocketEventListener(uint16_t protocol, const EventListener& listener) = 0;

    // The installed hub, or nullptr. The installer keeps it alive while installed.
    static SocketEventHub* Installed() { return s_hub; }
    static void Install(SocketEventHub* hub) { s_hub = hub; }

private:
    static inline SocketEventHub* s_hub = nullptr;
};

}  // namespace Hotfix
