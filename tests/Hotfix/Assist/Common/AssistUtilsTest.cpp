/*
 * Checks that merging adds up entries of equal id without touching its input, and that a class
 * built on the singleton base is constructed once. The two tests share no state; the second counts
 * constructor calls through a static counter of its own.
 */
#include "Hotfix/Assist/Common/AssistUtils.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Hotfix/Assist/Common/SingletonAssist.h"

namespace {

using Hotfix::RewardClass;
using Hotfix::Assist::AssistUtils;
using Hotfix::Assist::ItemRef;

TEST(AssistUtils, MergeItemsSumsByIdInFirstAppearanceOrder) {
    const std::vector<ItemRef> items = {{1, 5}, {2, 1}, {1, 3}};
    EXPECT_EQ(AssistUtils::MergeItems(items), (std::vector<ItemRef>{{1, 8}, {2, 1}}));
    EXPECT_EQ(items, (std::vector<ItemRef>{{1, 5}, {2, 1}, {1, 3}}));  // copied, never changed
    EXPECT_FALSE(AssistUtils::MergeItems(static_cast<const std::vector<ItemRef>*>(nullptr)).has_value());
    EXPECT_TRUE(AssistUtils::MergeItems(std::vector<ItemRef>{}).empty());

    // Reward lists of the tables merge the same way; a sum never wraps into a negative count.
    const int32_t big = std::numeric_limits<int32_t>::max();
    // Id 7 would reach the int32_t maximum plus 10 and is expected to stay at the maximum; id 3
    // gives 2 + -1 = 1.
    const std::vector<RewardClass> rewards = {{7, big}, {3, 2}, {7, 10}, {3, -1}};
    const std::vector<RewardClass> merged = AssistUtils::MergeItems(rewards);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].Id, 7);
    EXPECT_EQ(merged[0].Num, big);
    EXPECT_EQ(merged[1].Id, 3);
    EXPECT_EQ(merged[1].Num, 1);
}

class Service : public Hotfix::Assist::SingletonAssist<Service> {
    // The constructor is private, so the base can create the instance only as a friend.
    friend class Hotfix::Assist::SingletonAssist<Service>;
    Service() { ++made; }

public:
    static inline int made = 0;
};

TEST(SingletonAssist, OneInstanceMadeOnFirstUse) {
    Service::ResetForTests();
    // The counter outlives any instance, so it starts from zero here for the count of 1 below to
    // cover this test alone.
    Service::made = 0;
    Service& a = Service::Instance();
    EXPECT_EQ(&a, &Service::Instance());
    EXPECT_EQ(Service::made, 1);
    EXPECT_TRUE(a.Init());
    EXPECT_EQ(a.RefreshStatus(0), Hotfix::Assist::ServiceStatus::NONE);
    EXPECT_EQ(a.SerializeToJson(), "{}");
    Service::ResetForTests();
}

}  // namespace
