// The part of every game model that does not depend on its class (see ModelBase.h): the one-time
// initialisation that registers the model's declared subscriptions and runs its own set-up, and the
// dispose that undoes both and ends everything the model started.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "HotfixFramework/Event/EventObserver.h"
#include "HotfixFramework/Event/EventSupport.h"
#include "engine/Routines/CancellationScope.h"

namespace Hotfix {

class ModelCore : public EventSupport {
public:
    ~ModelCore() override;

    using SocketListeners = std::vector<std::pair<uint16_t, EventListener>>;

    bool IsInitialized() const { return _initialized; }
    // Once per model object: sets the flag first (an Init reached again from inside does nothing),
    // registers the observers, then the socket listeners, then DoInit.
    void Init();
    // Drops the model's own listeners; for an initialised model runs OnDispose and removes the
    // observers and socket listeners; always ends the model's routines and timers. ModelBase then
    // drops the instance.
    void Dispose() override;
    bool Disposed() const { return m_disposed; }

    // Routines of this run of the model: started here, they end when the model is disposed, so a
    // routine of the old run never reaches the fresh model that Instance() would make.
    engine::CancellationScope& RunScope() { return m_scope; }
    // A TimerHeap timer that ends with the model (see RunScope).
    uint32_t AddTimer(uint32_t start, int32_t interval, std::function<void()> handler);
    void DelTimer(uint32_t timerId);

    // What the model observes; a fresh list on each read. None in the base.
    virtual std::vector<EventObserver> EventObservers() { return {}; }
    // Socket listeners by protocol number, in registration order. None in the base.
    virtual SocketListeners SocketEventActionMap() { return {}; }

protected:
    ModelCore() = default;
    virtual void DoInit() {}
    virtual void OnDispose() {}

private:
    bool _initialized = false;
    bool m_disposed = false;
    engine::CancellationScope m_scope;
    std::vector<uint32_t> m_timers;
};

}  // namespace Hotfix
