// The card model's named events.
#pragma once

#include "HotfixFramework/Event/BaseEvent.h"

namespace Hotfix {

class CardEvent : public BaseEvent {
public:
    // Payload (int32_t): the slot row id after a slot-unlock step, or -1 when the waiting card
    // changes or a replacement is made.
    static constexpr const char* FormatCardUpdate = "CardEvent.FormatCardUpdate";
    // Payload (Game::AttributeMap): the change of each formation attribute that changed.
    static constexpr const char* AttributeChange = "CardEvent.AttributeChange";
    // Payload (int32_t): the card id whose copies or level changed.
    static constexpr const char* CardNumChange = "CardEvent.CardNumChange";
    // No payload: the owned cards or the formation changed.
    static constexpr const char* CardChange = "CardEvent.CardChange";
    // No payload: a card was put into or taken out of the formation.
    static constexpr const char* FormatChange = "CardEvent.FormatChange";
    // No payload: the cards tab's red dot may have changed (re-query GetCardRed).
    static constexpr const char* RedChange = "CardEvent.RedChange";
};

}  // namespace Hotfix
