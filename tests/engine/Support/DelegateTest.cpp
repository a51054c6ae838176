/*
 * Checks that a delegate calls the member or free function bound to it, and that two delegates are
 * equal when object and function both match. That equality is what lets a listener be removed by
 * building a second delegate from the same parts. Empty delegates are covered as well: they can be
 * called, and they compare equal to each other.
 */
#include "engine/Support/Delegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Delegate;

struct Base {
    virtual ~Base() = default;
    int total = 0;
    void Add(int v) { total += v; }
    void Sub(int v) { total -= v; }
    virtual std::string Name(int) { return "base"; }
    int Get() const { return total; }
};

struct Derived : Base {
    std::string Name(int n) override { return "derived" + std::to_string(n); }
};

// Shared by all tests in the process, so a test that checks it must reset it first.
int g_free = 0;
void FreeAdd(int v) { g_free += v; }
void FreeOther(int) {}
int Twice(int v) { return v * 2; }
void Increment(int& v) { ++v; }

TEST(DelegateTest, CallsTheBoundMemberOrFreeFunction) {
    Base b;
    Delegate<void(int)> add(&b, &Base::Add);
    add(3);
    add(4);
    EXPECT_EQ(b.total, 7);

    Derived d;
    Delegate<std::string(int)> name(&d, &Base::Name);
    EXPECT_EQ(name(5), "derived5") << "virtual calls reach the override";

    const Base& cb = b;
    // A const object can be bound as long as the member function is const too.
    Delegate<int()> get(&cb, &Base::Get);
    EXPECT_EQ(get(), 7);

    Delegate<int(int)> twice(&Twice);
    EXPECT_EQ(twice(21), 42);

    int counter = 0;
    Delegate<void(int&)> inc(&Increment);
    inc(counter);
    EXPECT_EQ(counter, 1) << "reference arguments are passed through";
}

TEST(DelegateTest, EqualByObjectAndFunction) {
    Base a, b;
    Derived d;
    EXPECT_EQ(Delegate<void(int)>(&a, &Base::Add), Delegate<void(int)>(&a, &Base::Add));
    EXPECT_NE(Delegate<void(int)>(&a, &Base::Add), Delegate<void(int)>(&b, &Base::Add));
    EXPECT_NE(Delegate<void(int)>(&a, &Base::Add), Delegate<void(int)>(&a, &Base::Sub));
    // The Derived pointer is converted to Base before comparing, so both sides name the same
    // object.
    EXPECT_EQ(Delegate<void(int)>(&d, &Base::Add), Delegate<void(int)>(static_cast<Base*>(&d), &Base::Add));
    EXPECT_EQ(Delegate<void(int)>(&FreeAdd), Delegate<void(int)>(&FreeAdd));
    EXPECT_NE(Delegate<void(int)>(&FreeAdd), Delegate<void(int)>(&FreeOther));
    EXPECT_NE(Delegate<void(int)>(&FreeAdd), Delegate<void(int)>(&a, &Base::Add));
    EXPECT_EQ(Delegate<void(int)>(), Delegate<void(int)>(nullptr));
    EXPECT_NE(Delegate<void(int)>(), Delegate<void(int)>(&FreeAdd));
}

TEST(DelegateTest, EmptyDelegateDoesNothingAndAnswersTheDefault) {
    Delegate<void(int)> none;
    EXPECT_FALSE(none);
    none(1);
    // Without a target the call returns a value-initialised result: 0 for int, an empty string
    // below.
    EXPECT_EQ(Delegate<int(int)>()(5), 0);
    EXPECT_EQ(Delegate<std::string(int)>()(5), "");
    // A null object makes the delegate empty even though a member function was given.
    EXPECT_EQ(Delegate<void(int)>(static_cast<Base*>(nullptr), &Base::Add), none);
    EXPECT_EQ(Delegate<void(int)>(static_cast<void (*)(int)>(nullptr)), none);
}

TEST(DelegateTest, ListenersAreRemovedByAnEqualDelegate) {
    Base a, b;
    g_free = 0;
    std::vector<Delegate<void(int)>> listeners{{&a, &Base::Add}, {&b, &Base::Add}, {&FreeAdd}};
    auto remove = [&](const Delegate<void(int)>& d) {
        // std::remove compares with operator== and drops every match; with no match it returns
        // end() and the erase does nothing.
        listeners.erase(std::remove(listeners.begin(), listeners.end(), d), listeners.end());
    };
    remove(Delegate<void(int)>(&a, &Base::Add));
    remove(Delegate<void(int)>(&FreeAdd));
    remove(Delegate<void(int)>(&b, &Base::Sub));  // not a listener: nothing happens
    // Only the delegate for b is left, so 10 reaches b.total alone.
    for (auto& l : listeners) l(10);
    EXPECT_EQ(a.total, 0);
    EXPECT_EQ(b.total, 10);
    EXPECT_EQ(g_free, 0);
}

}  // namespace
