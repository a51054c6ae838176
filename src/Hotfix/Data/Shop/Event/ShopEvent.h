// The shop model's named events.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class ShopEvent : public BaseEvent {
public:
    // No payload: the daily shop has new goods (re-read them with GetDailyShopItem).
    static constexpr const char* DailyShopChange = "ShopEvent.DailyShopChange";
    // No payload: the shop tab's red dot may have changed (re-query GetShopRed).
    static constexpr const char* RedChange = "ShopEvent.RedChange";
};

}  // namespace Hotfix
