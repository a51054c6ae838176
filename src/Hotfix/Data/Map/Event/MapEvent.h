// The map model's named events.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class MapEvent : public BaseEvent {
public:
    // Payload: the chapter id (int32_t) whose box was claimed.
    static constexpr const char* ChapterRewardChange = "MapEvent.ChapterRewardChange";
    // Named for the screens; never raised.
    static constexpr const char* ChapterChange = "MapEvent.ChapterChange";
};

}  // namespace Hotfix
