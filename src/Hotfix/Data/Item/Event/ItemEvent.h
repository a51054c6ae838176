// The item model's named events.
#pragma once

#include <cstdint>

#include "HotfixFramework/Event/BaseEvent.h"
#include "engine/Math/Math.h"

namespace Hotfix {

class ItemEvent : public BaseEvent {
public:
    // Payload: the changed bag entry (ItemData, a copy) after a grant or spend with notification,
    // and for each emptied entry of Clear.
    static constexpr const char* ItemChange = "ItemEvent.ItemChange";
    // Payload: the item list (std::vector<ItemData>) whose flight the screens animate.
    static constexpr const char* ItemFly = "ItemEvent.ItemFly";
    // Named for the screens; never raised.
    static constexpr const char* StarChange = "ItemEvent.StarChange";
    static constexpr const char* TopItemBlink = "ItemEvent.TopItemBlink";
    static constexpr const char* ChapterCompletionChanged = "ItemEvent.ChapterCompletionChanged";
    static constexpr const char* HomeWindowRedPoint = "ItemEvent.HomeWindowRedPoint";
    static constexpr const char* MainViewRedPoint = "ItemEvent.MainViewRedPoint";
    static constexpr const char* FlyItem = "ItemEvent.FlyItem";

    // One flying reward (no user yet).
    struct FlyItemParam {
        int32_t ItemCId = 0;
        int32_t Num = 0;
        engine::Vector3 StartPosition{};
    };
};

}  // namespace Hotfix
