// The sign-in model's named events.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class SignInEvent : public BaseEvent {
public:
    // No payload: a sign-in was made or a milestone claimed (re-read the week and the milestones).
    static constexpr const char* ProgressChange = "SignInEvent.ProgressChange";
    // No payload: the sign-in red dot may have changed (re-query CheckSignRed).
    static constexpr const char* RedChange = "SignInEvent.RedChange";
};

}  // namespace Hotfix
