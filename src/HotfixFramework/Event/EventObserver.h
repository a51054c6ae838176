// One declared subscription: the source that dispatches the event, the event's name and the
// listener. Views and models list theirs and subscribe or unsubscribe them as a group. The source is
// not owned; whoever lists an observer reaches the source afresh on every listing.
#pragma once

#include <string>
#include <utility>

#include "HotfixFramework/Event/EventListener.h"

namespace Hotfix {

class EventSupport;

struct EventObserver {
    EventObserver() = default;
    EventObserver(EventSupport* observable, std::string eventName, EventListener listener)
        : Observable(observable), EventName(std::move(eventName)), Listener(std::move(listener)) {}

    EventSupport* Observable = nullptr;
    std::string EventName;
    EventListener Listener;
};

}  // namespace Hotfix
