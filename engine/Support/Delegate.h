// A callback that compares equal to itself, so that a listener added as a delegate can be removed
// by passing an equal one (std::function cannot be compared).
//
//   Delegate<void(int)> d(this, &Panel::OnCount);   // bound to an object and a member function
//   Delegate<void(int)> f(&OnCountFree);             // a free (or static member) function
//
// Two delegates are equal when they call the same member function on the same object, or the same
// free function; two empty delegates are equal. "The same member function" means the same member
// pointer: &Base::F and &Derived::F (an override) are different ones, so remove a listener with the
// pointer it was added with. The delegate does not own or watch the object: the
// listener removes itself before it goes.
// Calling an empty delegate does nothing and returns R{} (R must then be void or default
// constructible).
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace engine {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(R (*fn)(A...)) {
        if (!fn) return;
        Store(fn);
        m_stub = &FreeStub;
    }

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(T* obj, R (C::*method)(A...)) {
        if (!obj || !method) return;
        Store(method);
        m_obj = static_cast<C*>(obj);
        m_stub = &MemberStub<C, R (C::*)(A...)>;
    }

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    Delegate(const T* obj, R (C::*method)(A...) const) {
        if (!obj || !method) return;
        Store(method);
        m_obj = const_cast<C*>(static_cast<const C*>(obj));
        m_stub = &MemberStub<const C, R (C::*)(A...) const>;
    }

    R operator()(A... args) const {
        if (!m_stub) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return m_stub(m_obj, m_fn, std::forward<A>(args)...);
    }

    explicit operator bool() const { return m_stub != nullptr; }
    bool Empty() const { return m_stub == nullptr; }
    // The bound object (nullptr for a free function or an empty delegate).
    const void* Target() const { return m_obj; }

    bool operator==(const Delegate& o) const {
        return m_stub == o.m_stub && m_obj == o.m_obj && std::memcmp(m_fn, o.m_fn, kFnSize) == 0;
    }
    bool operator!=(const Delegate& o) const { return !(*this == o); }

private:
    struct Probe {
        virtual ~Probe() = default;
        void F();
    };
    // Large enough for any member function pointer of the ABI (checked in Store).
    static constexpr size_t kFnSize = sizeof(void (Probe::*)()) > sizeof(void (*)()) ? sizeof(void (Probe::*)())
                                                                                      : sizeof(void (*)());
    using Stub = R (*)(void*, const unsigned char*, A&&...);

    template <class F>
    void Store(F f) {
        static_assert(sizeof(F) <= kFnSize, "function pointer too large for Delegate");
        static_assert(std::is_trivially_copyable_v<F>);
        std::memcpy(m_fn, &f, sizeof(F));
    }

    static R FreeStub(void*, const unsigned char* fn, A&&... args) {
        R (*f)(A...);
        std::memcpy(&f, fn, sizeof(f));
        return f(std::forward<A>(args)...);
    }

    template <class C, class M>
    static R MemberStub(void* obj, const unsigned char* fn, A&&... args) {
        M m;
        std::memcpy(&m, fn, sizeof(m));
        return (static_cast<C*>(obj)->*m)(std::forward<A>(args)...);
    }

    void* m_obj = nullptr;
    Stub m_stub = nullptr;
    alignas(std::max_align_t) unsigned char m_fn[kFnSize] = {};
};

}  // namespace engine
