// The guide model's named events.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class GuideEvent : public BaseEvent {
public:
    // No payload: raised before the ClickBooster guide shows (the booster panel opens for it).
    static constexpr const char* ShowBoosterView = "GuideEvent.ShowBoosterView";
    // Payload (GuideId): the guide starting, after its own handling.
    static constexpr const char* PreGuideHandle = "GuideEvent.PreGuideHandle";
    // Payload (int32_t): the guide row id current when a guide ends (the guide window listens).
    static constexpr const char* EndGuide = "GuideEvent.EndGuide";
    // Payload (GuideId): the guide of the ended row (Idle for a row without one), last of an end.
    static constexpr const char* EndGuideHandle = "GuideEvent.EndGuideHandle";
};

}  // namespace Hotfix
