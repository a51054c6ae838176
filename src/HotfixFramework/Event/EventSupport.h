// An event source: for each event name an ordered chain of listeners, called synchronously by
// DispatchEvent. Every game model is one (ModelBase).
//
// What listeners may rely on:
// - Listeners run in the order they were added; one added twice runs twice.
// - A dispatch calls the chain as it was when the dispatch began: listeners added to the name
//   meanwhile are first called by the next dispatch; listeners removed meanwhile are still called
//   by this one if it had not reached them.
// - A listener may dispatch again (on this source or another); that dispatch completes first.
// - A listener that throws is logged with the event's name, and the rest of the chain still runs.
// - RemoveEventListener drops the last entry equal to the listener (see EventListener for equality).
// - After Dispose the source holds nothing: dispatching, adding and removing do nothing.
//
// Counting, for teardown-balance checks (every listener a screen adds while shown is gone once it
// hides): ListenerCount per name and in total on one source, LiveListenerCount over every source
// that exists. Plain counters kept by add and remove; reading them costs nothing.
//
// Speed: DispatchEvent(evt) with a caller-made event allocates nothing; the chain is shared with a
// running dispatch and copied only when it is changed during one. Main thread only.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/Event/EventListener.h"

namespace Hotfix {

class EventSupport {
public:
    EventSupport();
    virtual ~EventSupport();
    EventSupport(const EventSupport&) = delete;
    EventSupport& operator=(const EventSupport&) = delete;

    void AddEventListener(const std::string& type, EventListener listener);
    void RemoveEventListener(const std::string& type, const EventListener& listener);
    bool HasEventListener(const std::string& type) const;
    // Calls the chain of `type` with one BaseEvent(type, eventObj); without listeners nothing is made.
    void DispatchEvent(const std::string& type, std::any eventObj = {});
    // Calls the chain of evt.Type() with the caller's event itself.
    void DispatchEvent(const BaseEvent& evt);
    void RemoveAllEventListener();
    // Drops every listener and the map; the source is unusable afterwards.
    virtual void Dispose();
    bool IsDisposed() const { return !_dictEventActions; }

    // Listeners of `type` on this source (an entry added twice counts twice).
    size_t ListenerCount(const std::string& type) const;
    // Listeners of every name on this source.
    size_t ListenerCount() const { return m_listenerCount; }
    // Listeners on every source that exists now, and how many sources exist.
    static size_t LiveListenerCount() { return Totals().listeners; }
    static size_t LiveSourceCount() { return Totals().sources; }

private:
    using Chain = std::vector<EventListener>;
    // A chain that a running dispatch holds is copied before it changes.
    std::shared_ptr<Chain>& Writable(std::shared_ptr<Chain>& chain);
    void Call(const Chain& chain, const BaseEvent& evt);
    struct Counts {
        size_t listeners = 0;
        size_t sources = 0;
    };
    static Counts& Totals();
    void Count(size_t added, size_t removed);

    std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<Chain>>> _dictEventActions;
    size_t m_listenerCount = 0;
};

}  // namespace Hotfix
