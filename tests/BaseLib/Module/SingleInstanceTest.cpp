/*
 * Checks that a lazily built singleton is constructed on first access, shared by later accesses
 * and destroyed by a reset. The counters are static, so they outlive the instances they count, and
 * the tests compare them with values set or read beforehand.
 */
#include "BaseLib/Module/SingleInstance.h"

#include <gtest/gtest.h>

namespace {

class CountingManager : public BaseLib::SingleInstance<CountingManager> {
public:
    static inline int constructed = 0;
    static inline int destroyed = 0;
    int value = 0;

    ~CountingManager() { ++destroyed; }

private:
    // The constructor is private, so the base template needs friendship to build the object.
    friend class BaseLib::SingleInstance<CountingManager>;
    CountingManager() { ++constructed; }
};

TEST(SingleInstanceTest, CreatedOnceOnFirstUse) {
    // Drops an instance left by an earlier test before the counter is zeroed, since both outlive a
    // single test.
    CountingManager::ResetForTests();
    CountingManager::constructed = 0;
    EXPECT_EQ(CountingManager::constructed, 0);

    CountingManager& a = CountingManager::Instance();
    a.value = 5;
    CountingManager& b = CountingManager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.value, 5);
    EXPECT_EQ(CountingManager::constructed, 1);
}

TEST(SingleInstanceTest, ResetForTestsGivesAFreshInstance) {
    CountingManager::Instance().value = 9;
    const int destroyedBefore = CountingManager::destroyed;
    const int constructedBefore = CountingManager::constructed;
    CountingManager::ResetForTests();
    EXPECT_EQ(CountingManager::destroyed, destroyedBefore + 1);
    EXPECT_EQ(CountingManager::constructed, constructedBefore);  // lazily, on the next use
    EXPECT_EQ(CountingManager::Instance().value, 0);
    EXPECT_EQ(CountingManager::constructed, constructedBefore + 1);
    CountingManager::ResetForTests();
    CountingManager::ResetForTests();  // twice is harmless
    EXPECT_EQ(CountingManager::destroyed, destroyedBefore + 2);
}

}  // namespace
