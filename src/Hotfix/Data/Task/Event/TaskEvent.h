// The task model's named events; none carries a payload.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class TaskEvent : public BaseEvent {
public:
    // The shown list changed, or something of it was claimed.
    static constexpr const char* TaskTypeChange = "TaskEvent.TaskTypeChange";
    // The task red dots may have changed (re-query CheckTaskRed).
    static constexpr const char* RedChange = "TaskEvent.RedChange";
};

}  // namespace Hotfix
