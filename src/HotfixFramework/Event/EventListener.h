// A listener of named events: a callable taking one BaseEvent.
//
// Equality, on which removal relies: two listeners are equal when they call the same member function
// on the same object, even when they were made separately (views rebuild their listener lists on
// every read and remove with the rebuilt ones), or the same free function. A listener made from a
// function object (a lambda) equals only itself and its copies.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "HotfixFramework/Event/BaseEvent.h"
#include "engine/Support/Delegate.h"

namespace Hotfix {

class EventListener {
public:
    using Function = std::function<void(const BaseEvent&)>;

    EventListener() = default;
    EventListener(std::nullptr_t) {}
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    EventListener(T* obj, void (C::*method)(const BaseEvent&)) : m_delegate(obj, method) {}
    EventListener(void (*fn)(const BaseEvent&)) : m_delegate(fn) {}
    // A function object; equal only to this listener and its copies.
    template <class F>
        requires(std::invocable<F&, const BaseEvent&> && !std::is_pointer_v<std::decay_t<F>> &&
                 !std::is_same_v<std::decay_t<F>, EventListener>)
    EventListener(F fn) : m_function(std::make_shared<Function>(std::move(fn))) {}

    void operator()(const BaseEvent& evt) const {
        if (m_function) {
            (*m_function)(evt);
        } else {
            m_delegate(evt);
        }
    }

    explicit operator bool() const { return m_function || !m_delegate.Empty(); }
    bool operator==(const EventListener& o) const {
        if (m_function || o.m_function) return m_function == o.m_function;
        return m_delegate == o.m_delegate;
    }

private:
    engine::Delegate<void(const BaseEvent&)> m_delegate;
    std::shared_ptr<Function> m_function;
};

}  // namespace Hotfix
