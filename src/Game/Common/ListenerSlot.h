// A slot that holds at most one callback: Set replaces what was there, Clear empties it, Invoke
// calls it (an empty slot does nothing and answers R{} or the given fallback).
//
// Safe against changes from inside the callback: Invoke holds the callback it calls, so a callback
// that replaces or empties its own slot (a hero-death listener that ends the battle) keeps running
// to its end; the new callback is called from the next Invoke on. Invoke allocates nothing.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Game {

template <class Sig>
class ListenerSlot;

template <class R, class... A>
class ListenerSlot<R(A...)> {
public:
    using Function = std::function<R(A...)>;

    void Set(Function fn) { m_fn = fn ? std::make_shared<const Function>(std::move(fn)) : nullptr; }
    void Clear() { m_fn.reset(); }
    bool Empty() const { return !m_fn; }

    R Invoke(A... args) const {
        if constexpr (std::is_void_v<R>) {
            if (std::shared_ptr<const Function> hold = m_fn) (*hold)(std::forward<A>(args)...);
        } else {
            return InvokeOr(R{}, std::forward<A>(args)...);
        }
    }
    // The callback's answer, or `fallback` when the slot is empty.
    template <class F = R>
        requires(!std::is_void_v<F>)
    F InvokeOr(F fallback, A... args) const {
        if (std::shared_ptr<const Function> hold = m_fn) return (*hold)(std::forward<A>(args)...);
        return fallback;
    }

private:
    std::shared_ptr<const Function> m_fn;
};

}  // namespace Game
