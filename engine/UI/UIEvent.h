// The listener list of a UI event (a button's click, an input field's end of edit, a scroll view's
// value change). Listeners are called in the order they were added. A listener added as a Delegate is
// removed by an equal Delegate; a plain function gets a token for RemoveListener. Adding or removing
// listeners while the event is being invoked is safe: removed ones are not called any more, added
// ones are called from the next Invoke on.
//
// Copying an event (a component copied by Instantiate) gives an empty event: listeners added by code
// belong to the object they were added to.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Support/Delegate.h"
#include "engine/Core/SceneWorld.h"

namespace engine {

template <class... A>
class UIEvent {
public:
    using Listener = Delegate<void(A...)>;
    using Function = std::function<void(A...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    void AddListener(Listener listener) {
        if (listener) m_entries.push_back({std::move(listener), nullptr, 0});
    }
    void AddListener(void (*fn)(A...)) { AddListener(Listener(fn)); }
    void RemoveListener(void (*fn)(A...)) { RemoveListener(Listener(fn)); }
    // Returns a token for RemoveListener(int); 0 for an empty function.
    int AddListener(Function fn) {
        if (!fn) return 0;
        int token = ++m_nextToken;
        m_entries.push_back({Listener(), std::move(fn), token});
        return token;
    }
    void RemoveListener(const Listener& listener) {
        for (auto& e : m_entries)
            if (!e.function && e.delegate == listener && e.delegate) {
                e.delegate = Listener();
                Compact();
                return;
            }
    }
    void RemoveListener(int token) {
        if (token == 0) return;
        for (auto& e : m_entries)
            if (e.token == token) {
                e.function = nullptr;
                e.token = 0;
                Compact();
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& e : m_entries) {
            e.delegate = Listener();
            e.function = nullptr;
            e.token = 0;
        }
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& e : m_entries) n += (e.delegate || e.function) ? 1 : 0;
        return n;
    }

    void Invoke(A... args) {
        // Objects a listener destroys (this event's owner too) are freed only after the call.
        SceneWorld::DispatchScope scope;
        ++m_invoking;
        const size_t n = m_entries.size();  // listeners added meanwhile wait for the next Invoke
        for (size_t i = 0; i < n && i < m_entries.size(); ++i) {
            if (m_entries[i].function) {
                Function f = m_entries[i].function;  // the listener may remove itself
                f(args...);
            } else if (m_entries[i].delegate) {
                Listener d = m_entries[i].delegate;
                d(args...);
            }
        }
        --m_invoking;
        Compact();
    }

private:
    struct Entry {
        Listener delegate;
        Function function;
        int token;
    };
    void Compact() {
        if (m_invoking > 0) return;
        std::erase_if(m_entries, [](const Entry& e) { return !e.delegate && !e.function; });
    }

    std::vector<Entry> m_entries;
    int m_nextToken = 0;
    int m_invoking = 0;
};

}  // namespace engine
