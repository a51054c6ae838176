// The log-in model's named events.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class LoginEvent : public BaseEvent {
public:
    // Payload: the reply envelope (HttpResponseData) of an "ok" log-in; none when the log-in failed
    // (no reply, an unreadable one, or another status): the login window shows its failure text.
    static constexpr const char* LoginResult = "LoginEvent.LoginResult";
};

}  // namespace Hotfix
