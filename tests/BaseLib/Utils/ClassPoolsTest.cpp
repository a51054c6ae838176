/*
 * Checks object pools that hand out owned objects and take them back for reuse. An object's
 * ownership moves into the pool with Push and out with Pop, so the tests keep raw pointers to
 * recognise it again. The manager holds one pool per type in static state, which is why its tests
 * use separate types and reset it first.
 */
#include "BaseLib/Utils/ClassPools.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/LogCapture.h"
#include "BaseLib/Utils/ClassPoolsManager.h"

namespace {

using BaseLib::ClassPools;
using BaseLib::ClassPoolsManager;

// Each test uses its own type, so each starts with a fresh manager.
template <int N>
struct Rec : BaseLib::IClassPool {
    int value = 0;
    // Counts the resets, to show that one trip through the pool resets an object exactly once.
    int resets = 0;
    void Reset() override {
        value = 0;
        ++resets;
    }
};

TEST(ClassPoolsManagerTest, FirstPopCreatesThePoolAndPushedObjectsComeBackReset) {
    using T = Rec<1>;
    ClassPoolsManager<T>::ResetForTests();
    EXPECT_EQ(ClassPoolsManager<T>::GetPool(), nullptr);
    std::unique_ptr<T> a = ClassPoolsManager<T>::Pop();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(ClassPoolsManager<T>::GetPool(), nullptr);
    EXPECT_EQ(ClassPoolsManager<T>::GetPool()->DefaultType(), std::type_index(typeid(T)));
    a->value = 5;
    // Taken before the move, after which the owning pointer is empty.
    T* raw = a.get();
    ClassPoolsManager<T>::Push(std::move(a));
    std::unique_ptr<T> again = ClassPoolsManager<T>::Pop();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->value, 0);
    EXPECT_EQ(again->resets, 1);
    std::unique_ptr<T> fresh = ClassPoolsManager<T>::Pop();  // pool empty: a new one
    EXPECT_NE(fresh.get(), raw);
}

TEST(ClassPoolsManagerTest, PushBeforeAnyPopKeepsNothing) {
    using T = Rec<2>;
    ClassPoolsManager<T>::ResetForTests();
    // Only Pop creates the pool; a Push without one neither creates it nor keeps the object.
    ClassPoolsManager<T>::Push(std::make_unique<T>());
    EXPECT_EQ(ClassPoolsManager<T>::GetPool(), nullptr);
}

TEST(ClassPoolsTest, OldestFirst) {
    ClassPools<Rec<3>> pool;
    auto a = pool.Pop();
    auto b = pool.Pop();
    Rec<3>* ra = a.get();
    Rec<3>* rb = b.get();
    pool.Push(std::move(a));
    pool.Push(std::move(b));
    EXPECT_EQ(pool.Count(), 2u);
    // The popped object is released at the end of the statement, so only its address is compared,
    // and the pool shrinks by one.
    EXPECT_EQ(pool.Pop().get(), ra);
    EXPECT_EQ(pool.Pop().get(), rb);
    EXPECT_EQ(pool.Count(), 0u);
}

TEST(ClassPoolsTest, DuplicatePushIsLoggedAndRefused) {
    BaseLibTest::LogCapture log;
    ClassPools<Rec<4>> pool;
    auto a = pool.Pop();
    Rec<4>* raw = a.get();
    pool.Push(std::move(a));
    // Two owners now name one object. The pool must refuse this one without deleting the object,
    // since the first is still pooled and is read below.
    pool.Push(std::unique_ptr<Rec<4>>(raw));  // an alias of the pooled object
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(raw->resets, 1);  // reset only by the first push
    // The message names the type in its short form, without the namespaces.
    EXPECT_EQ(log.CountOf("重复放入对象池：Rec<4>"), 1);
    pool.Push(nullptr);  // ignored
    EXPECT_EQ(pool.Count(), 1u);
}

TEST(ClassPoolsTest, ShortTypeName) {
    // Everything up to the class name is dropped; a built-in type has nothing to drop.
    EXPECT_EQ(ClassPools<Rec<5>>::ShortTypeName(typeid(BaseLib::IClassPool)), "IClassPool");
    EXPECT_EQ(ClassPools<Rec<5>>::ShortTypeName(typeid(int)), "int");
}

}  // namespace
