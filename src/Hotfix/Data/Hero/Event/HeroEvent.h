// The hero model's named events.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class HeroEvent : public BaseEvent {
public:
    // Payload: the hero id (int32_t) whose shards changed.
    static constexpr const char* HeroClipChange = "HeroEvent.HeroClipChange";
    // Payload: the hero id (int32_t) of a level-up.
    static constexpr const char* UpdateHeroLevel = "HeroEvent.UpdateHeroLevel";
    // No payload: the hero tab's red dot may have changed (re-query GetWeaponRed).
    static constexpr const char* RedChange = "HeroEvent.RedChange";
};

}  // namespace Hotfix
