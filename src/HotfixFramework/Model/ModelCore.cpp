/*
 * Ties a model's declared observers, socket listeners and timers to one run, opened by Init and
 * ended by Dispose. Init and Dispose each ask the model for its declarations anew, so both lists
 * must hold equal listeners or a removal finds nothing. Timer ids gathered in m_timers are
 * cancelled on Dispose and, for a model destroyed without one, in the destructor.
 */
#include "HotfixFramework/Model/ModelCore.h"

#include <algorithm>

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/Utils/Logger.h"
#include "HotfixFramework/Model/SocketEventHub.h"

namespace Hotfix {

namespace {

void ForEachSocketListener(const ModelCore::SocketListeners& listeners, bool add) {
    if (listeners.empty()) return;
    SocketEventHub* hub = SocketEventHub::Installed();
    if (!hub) {
        BaseLib::Logger::LogError("ModelBase => socket listeners declared, but no socket model is installed");
        return;
    }
    for (const auto& [protocol, listener] : listeners) {
        if (add) {
            hub->AddSocketEventListener(protocol, listener);
        } else {
            hub->RemoveSocketEventListener(protocol, listener);
        }
    }
}

}  // namespace

void ModelCore::Init() {
    // A disposed model can't be initialised again; a new run needs the new object from Instance().
    if (_initialized || m_disposed) return;
    _initialized = true;
    for (EventObserver& o : EventObservers())
        if (o.Observable) o.Observable->AddEventListener(o.EventName, std::move(o.Listener));
    ForEachSocketListener(SocketEventActionMap(), true);
    DoInit();
}

void ModelCore::Dispose() {
    EventSupport::Dispose();
    if (_initialized) {
        // OnDispose runs while the observers and socket listeners are still registered; on a
        // second Dispose the flag is already down and this block is skipped.
        OnDispose();
        for (const EventObserver& o : EventObservers())
            if (o.Observable) o.Observable->RemoveEventListener(o.EventName, o.Listener);
        ForEachSocketListener(SocketEventActionMap(), false);
        _initialized = false;
    }
    m_disposed = true;
    m_scope.Cancel();
    for (uint32_t id : m_timers) BaseLib::TimerHeap::DelTimer(id);
    m_timers.clear();
}

uint32_t ModelCore::AddTimer(uint32_t start, int32_t interval, std::function<void()> handler) {
    if (m_disposed || !handler) return 0;
    if (interval < 1) {
        // A one-shot timer forgets its id when it has fired.
        auto id = std::make_shared<uint32_t>(0);
        *id = BaseLib::TimerHeap::AddTimer(start, interval, [this, id, h = std::move(handler)] {
            // Dropped before the handler runs, so a handler that disposes the model finds no spent
            // id; this closure does not touch the model afterwards.
            std::erase(m_timers, *id);
            h();
        });
        if (*id != 0) m_timers.push_back(*id);
        return *id;
    }
    const uint32_t id = BaseLib::TimerHeap::AddTimer(start, interval, std::move(handler));
    if (id != 0) m_timers.push_back(id);
    return id;
}

ModelCore::~ModelCore() {
    for (uint32_t id : m_timers) BaseLib::TimerHeap::DelTimer(id);
}

void ModelCore::DelTimer(uint32_t timerId) {
    BaseLib::TimerHeap::DelTimer(timerId);
    std::erase(m_timers, timerId);
}

}  // namespace Hotfix
