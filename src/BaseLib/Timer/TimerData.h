// The timer records, one per handler arity: TimerData<> (no arguments), TimerData<T>,
// TimerData<T, U> and TimerData<T, U, V>. Each stores its handler and the argument values that are
// passed to it on every call.
#pragma once

#include <any>
#include <functional>
#include <utility>

#include "BaseLib/Timer/AbsTimerData.h"

namespace BaseLib {

// The primary template is only declared, so creating a record with four argument types fails to
// compile. The specializations below repeat one pattern and differ in the number of stored
// arguments.
template <class... Args>
class TimerData;  // defined for zero to three arguments only

template <>
class TimerData<> final : public AbsTimerData {
public:
    using Handler = std::function<void()>;

    // An empty handler is not wrapped, because a std::any holding an empty std::function would
    // still report that it has a value.
    std::any Action() const override { return m_action ? std::any(m_action) : std::any(); }
    void SetAction(const std::any& action) override {
        // The pointer form of any_cast gives nullptr on a type mismatch instead of throwing. A
        // bare lambda inside the std::any does not match Handler, so it clears the handler.
        const Handler* h = std::any_cast<Handler>(&action);
        m_action = h ? *h : Handler();
    }
    // Unlike SetAction, this accepts whatever converts to Handler, a lambda included.
    void SetHandler(Handler handler) { m_action = std::move(handler); }
    void DoAction() override {
        if (m_action) m_action();
    }

private:
    Handler m_action;
};

template <class T>
class TimerData<T> final : public AbsTimerData {
public:
    using Handler = std::function<void(T)>;

    std::any Action() const override { return m_action ? std::any(m_action) : std::any(); }
    void SetAction(const std::any& action) override {
        // The match is exact: for TimerData<int>, a std::function<void(int)> is stored, while a
        // std::function<void(long)> leaves the record without a handler.
        const Handler* h = std::any_cast<Handler>(&action);
        m_action = h ? *h : Handler();
    }
    void SetHandler(Handler handler) { m_action = std::move(handler); }
    void DoAction() override {
        // The argument is passed from the member and not moved out, so a repeating timer hands
        // over the same value on each call.
        if (m_action) m_action(m_arg1);
    }

    const T& Arg1() const { return m_arg1; }
    void SetArg1(T value) { m_arg1 = std::move(value); }

private:
    Handler m_action;
    T m_arg1{};
};

template <class T, class U>
class TimerData<T, U> final : public AbsTimerData {
public:
    using Handler = std::function<void(T, U)>;

    std::any Action() const override { return m_action ? std::any(m_action) : std::any(); }
    void SetAction(const std::any& action) override {
        // Argument order is part of the type: a handler taking (float, int) is not accepted by
        // TimerData<int, float>.
        const Handler* h = std::any_cast<Handler>(&action);
        m_action = h ? *h : Handler();
    }
    void SetHandler(Handler handler) { m_action = std::move(handler); }
    void DoAction() override {
        if (m_action) m_action(m_arg1, m_arg2);
    }

    const T& Arg1() const { return m_arg1; }
    void SetArg1(T value) { m_arg1 = std::move(value); }
    const U& Arg2() const { return m_arg2; }
    void SetArg2(U value) { m_arg2 = std::move(value); }

private:
    Handler m_action;
    T m_arg1{};
    U m_arg2{};
};

template <class T, class U, class V>
class TimerData<T, U, V> final : public AbsTimerData {
public:
    using Handler = std::function<void(T, U, V)>;

    std::any Action() const override { return m_action ? std::any(m_action) : std::any(); }
    void SetAction(const std::any& action) override {
        const Handler* h = std::any_cast<Handler>(&action);
        m_action = h ? *h : Handler();
    }
    void SetHandler(Handler handler) { m_action = std::move(handler); }
    void DoAction() override {
        if (m_action) m_action(m_arg1, m_arg2, m_arg3);
    }

    const T& Arg1() const { return m_arg1; }
    void SetArg1(T value) { m_arg1 = std::move(value); }
    const U& Arg2() const { return m_arg2; }
    void SetArg2(U value) { m_arg2 = std::move(value); }
    const V& Arg3() const { return m_arg3; }
    void SetArg3(V value) { m_arg3 = std::move(value); }

private:
    Handler m_action;
    // Value-initialized, so each argument type needs a default constructor; an int not yet set
    // reaches the handler as 0.
    T m_arg1{};
    U m_arg2{};
    V m_arg3{};
};

}  // namespace BaseLib
