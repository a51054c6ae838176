/*
 * Checks stepping through an enum's values, shuffling, random picks and cloning. The enum and the
 * row type come first, with the list of values and the JSON conversions that belong to them.
 */
#include "HotfixFramework/Extensions/StructExtensions.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

enum class Guide : int32_t { Start = 0, Hero = 1, Card = 2, End = 999 };

struct Row {
    int32_t Id = 0;
    std::vector<std::string> Names;
};
// Both conversions must stay in the namespace of Row, where nlohmann::json finds them by
// argument-dependent lookup.
void to_json(nlohmann::json& j, const Row& r) { j = nlohmann::json{{"Id", r.Id}, {"Names", r.Names}}; }
void from_json(const nlohmann::json& j, Row& r) {
    j.at("Id").get_to(r.Id);
    j.at("Names").get_to(r.Names);
}

}  // namespace

template <>
struct Hotfix::EnumValues<Guide> {
    // Not in numeric order: following the list as written would lead from Start to Card, while the
    // test expects Hero.
    static constexpr std::array values{Guide::End, Guide::Start, Guide::Card, Guide::Hero};
};

namespace {

using Hotfix::StructExtensions;

TEST(StructExtensions, NextWalksTheValuesInAscendingOrderAndWraps) {
    Guide g = Guide::Start;
    std::vector<Guide> walk;
    // Four steps from 0 give 1, 2, 999 and then 0 again.
    for (int i = 0; i < 4; ++i) walk.push_back(g = StructExtensions::Next(g));
    EXPECT_EQ(walk, (std::vector<Guide>{Guide::Hero, Guide::Card, Guide::End, Guide::Start}));
    EXPECT_EQ(StructExtensions::Next(static_cast<Guide>(5)), Guide::Start);  // not a value: the first
}

TEST(StructExtensions, ShuffleIsUniformOverAllOrders) {
    // A fixed seed makes the counts repeatable.
    engine::Random::InitState(1234);
    std::map<std::vector<int>, int> seen;
    const int kRuns = 60000;
    for (int r = 0; r < kRuns; ++r) {
        std::vector<int> v{1, 2, 3};
        StructExtensions::Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);  // the whole-list draw of the old form favours some orders
    // Each order should come up about 10000 times, give or take 1000. Drawing from the whole list
    // at each step has 27 equal outcomes, 4 or 5 per order, so about 8889 or 11111 runs, both
    // outside that band.
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRuns / 6, kRuns / 60) << order[0] << order[1] << order[2];

    std::vector<int> empty, one{7};
    StructExtensions::Shuffle(empty);
    StructExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(StructExtensions, RandomValueAndItsDefaults) {
    const std::vector<std::string> one{"only"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(StructExtensions::RandomValue(one), "only");
    const std::vector<int32_t> empty;
    // An empty list and a null one both give the type's default value.
    EXPECT_EQ(StructExtensions::RandomValue(empty), 0);
    EXPECT_EQ(StructExtensions::RandomValue<int32_t>(nullptr), 0);
}

TEST(StructExtensions, HotFixCloneSharesNothing) {
    Row r{5, {"a", "b"}};
    Row copy = StructExtensions::HotFixClone(r);
    copy.Names.push_back("c");
    EXPECT_EQ(copy.Id, 5);
    EXPECT_EQ(r.Names.size(), 2u);
    EXPECT_EQ(copy.Names.size(), 3u);
}

}  // namespace
