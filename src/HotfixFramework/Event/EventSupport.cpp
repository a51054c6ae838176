/*
 * Keeps each event name's listeners in a shared vector and reads the vector's reference count to
 * tell whether a dispatch is walking it. DispatchEvent holds a second reference while Call runs
 * the listeners, so Writable gives add and remove a fresh copy during that time and the same
 * vector otherwise. Changes in listener numbers go through Count, which moves the source's own
 * counter and the static totals together.
 */
#include "HotfixFramework/Event/EventSupport.h"

#include <exception>

#include "BaseLib/Utils/Logger.h"
#include "engine/Support/ExceptionMessage.h"

namespace Hotfix {

EventSupport::EventSupport() : _dictEventActions(std::make_unique<std::unordered_map<std::string, std::shared_ptr<Chain>>>()) {
    ++Totals().sources;
}

EventSupport::~EventSupport() {
    // A disposed source has a count of 0 by now, so only listeners still held are taken off the
    // totals.
    Count(0, m_listenerCount);
    --Totals().sources;
}

EventSupport::Counts& EventSupport::Totals() {
    static Counts totals;
    return totals;
}

void EventSupport::Count(size_t added, size_t removed) {
    m_listenerCount = m_listenerCount + added - removed;
    Totals().listeners = Totals().listeners + added - removed;
}

size_t EventSupport::ListenerCount(const std::string& type) const {
    if (!_dictEventActions) return 0;
    auto it = _dictEventActions->find(type);
    return it == _dictEventActions->end() ? 0 : it->second->size();
}

std::shared_ptr<EventSupport::Chain>& EventSupport::Writable(std::shared_ptr<Chain>& chain) {
    // A use count of 1 means only the map holds the chain. Otherwise the map's slot, passed by
    // reference, receives the copy and the running dispatch keeps reading the old vector.
    if (chain.use_count() > 1) chain = std::make_shared<Chain>(*chain);
    return chain;
}

void EventSupport::AddEventListener(const std::string& type, EventListener listener) {
    if (!_dictEventActions || !listener) return;
    std::shared_ptr<Chain>& chain = (*_dictEventActions)[type];
    if (!chain) chain = std::make_shared<Chain>();
    Writable(chain)->push_back(std::move(listener));
    Count(1, 0);
}

void EventSupport::RemoveEventListener(const std::string& type, const EventListener& listener) {
    if (!_dictEventActions) return;
    auto it = _dictEventActions->find(type);
    if (it == _dictEventActions->end()) return;
    const Chain& current = *it->second;
    for (size_t i = current.size(); i-- > 0;) {
        if (!(current[i] == listener)) continue;
        // A copy keeps the order, so index i still points at the match. After this call `current`
        // may be the dispatch's old vector and must not be used for the change.
        Chain& chain = *Writable(it->second);
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
        Count(0, 1);
        // No empty chain stays in the map, which lets HasEventListener answer by the key alone.
        if (chain.empty()) _dictEventActions->erase(it);
        return;
    }
}

bool EventSupport::HasEventListener(const std::string& type) const {
    return _dictEventActions && _dictEventActions->count(type) != 0;
}

void EventSupport::DispatchEvent(const std::string& type, std::any eventObj) {
    if (!_dictEventActions) return;
    auto it = _dictEventActions->find(type);
    if (it == _dictEventActions->end()) return;
    // This reference also keeps the vector alive if a listener clears or disposes the source; `it`
    // may be invalid once listeners run.
    std::shared_ptr<Chain> chain = it->second;  // the chain as the dispatch begins
    Call(*chain, BaseEvent(type, std::move(eventObj)));
}

void EventSupport::DispatchEvent(const BaseEvent& evt) {
    if (!_dictEventActions) return;
    auto it = _dictEventActions->find(evt.Type());
    if (it == _dictEventActions->end()) return;
    std::shared_ptr<Chain> chain = it->second;
    Call(*chain, evt);
}

void EventSupport::Call(const Chain& chain, const BaseEvent& evt) {
    for (const EventListener& listener : chain) {
        try {
            listener(evt);
        } catch (...) {
            // One failing listener must not cut off the screens and models listening after it.
            BaseLib::Logger::LogError("EventSupport.DispatchEvent() => a listener of " + evt.Type() +
                                      " failed: " + engine::ExceptionMessage(std::current_exception()));
        }
    }
}

void EventSupport::RemoveAllEventListener() {
    if (_dictEventActions) _dictEventActions->clear();
    Count(0, m_listenerCount);
}

void EventSupport::Dispose() {
    RemoveAllEventListener();
    _dictEventActions.reset();
}

}  // namespace Hotfix
