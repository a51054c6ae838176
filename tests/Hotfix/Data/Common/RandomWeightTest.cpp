/*
 * Pins down how RandomWeight stores its weighted entries and draws from them. Most draws take
 * their numbers from a scripted generator, so a result can be traced to one entry, and an emptied
 * script proves that the number was used up. The last test uses the shared engine generator
 * instead and compares two runs from one seed.
 */
#include "Hotfix/Data/Common/RandomWeight.h"

#include <gtest/gtest.h>

#include <string>

#include "Hotfix/Data/Common/CollectionFixture.h"
#include "engine/Math/Random.h"

namespace {

using Hotfix::RandomData;
using Hotfix::RandomWeight;

// [A weight 1, B weight 3]: the table holds B first.
RandomWeight<std::string> AB() { return RandomWeight<std::string>({RandomData<std::string>("A", 1), RandomData<std::string>("B", 3)}); }

TEST(RandomWeightTest, TheTableHoldsTheGivenListBackwards) {
    RandomWeight<std::string> t = AB();
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.At(0), "B");
    EXPECT_EQ(t.At(1), "A");
    EXPECT_EQ(t.At(2), "");
    EXPECT_EQ(t.At(-1), "");
    EXPECT_EQ(t.Total(), 4.0f);
}

TEST(RandomWeightTest, ADrawWalksTheClosedRangeAndTheUpperEndDrawsNone) {
    struct Case {
        float r;
        std::optional<std::string> drawn;
    };
    // The running sums are 3 for B and 4 for A, and a number must lie below a sum to draw its
    // entry: 2.99 gives B, 3.0 gives A, and 4.0 lies below neither.
    const Case cases[] = {{0.0f, "B"}, {2.99f, "B"}, {3.0f, "A"}, {3.5f, "A"}, {4.0f, std::nullopt}};
    RandomWeight<std::string> t = AB();
    for (const Case& c : cases) {
        collection::ScriptedRandom r;
        r.values = {c.r};
        EXPECT_EQ(t.Random(r), c.drawn) << "r = " << c.r;
        EXPECT_TRUE(r.values.empty());
    }
    EXPECT_EQ(t.Count(), 2);  // drawing changes nothing
}

TEST(RandomWeightTest, ZeroWeightsAndEmptyTablesDrawNoneAndStillTakeANumber) {
    collection::ScriptedRandom r;
    RandomWeight<int> empty;
    r.values = {0.0f, 0.0f};
    EXPECT_EQ(empty.Random(r), std::nullopt);
    EXPECT_EQ(empty.RandomData(r), nullptr);
    EXPECT_TRUE(r.values.empty()) << "a draw from an empty table consumes its number too";

    RandomWeight<int> zeros({RandomData<int>(1, 0), RandomData<int>(2, 0)});
    // With a total of 0, even the number 0 lies below no running sum, so nothing is drawn and
    // RandomRemove takes nothing out.
    r.values = {0.0f};
    EXPECT_EQ(zeros.RandomRemove(r), std::nullopt);
    EXPECT_EQ(zeros.Count(), 2);

    RandomWeight<int> t({RandomData<int>(7, 2)});
    t.Add(9, 0);  // appended last, never drawn
    EXPECT_EQ(t.At(1), 9);
    // Both running sums are 2 here, so 2.0 passes the 7 and the weightless 9 alike.
    r.values = {1.99f, 2.0f};
    EXPECT_EQ(t.Random(r), 7);
    EXPECT_EQ(t.Random(r), std::nullopt);
    EXPECT_TRUE(r.values.empty());
}

TEST(RandomWeightTest, RemovingTakesTheFirstMatchAndItsWeight) {
    // The table order is [7 w2, 5 w3, 7 w1]: the first 7 is the one given last.
    RandomWeight<int> t({RandomData<int>(7, 1), RandomData<int>(5, 3), RandomData<int>(7, 2)});
    t.Remove(7);
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Total(), 4.0f);
    EXPECT_EQ(t.At(0), 5);
    t.Remove(42);  // held by none
    EXPECT_EQ(t.Count(), 2);

    RandomWeight<int> one({RandomData<int>(3, 5)});
    collection::ScriptedRandom r;
    // 4.0 lies below the weight of 5 and takes out the sole entry; 0.0 feeds the draw from the
    // emptied table.
    r.values = {4.0f, 0.0f};
    EXPECT_EQ(one.RandomRemove(r), 3);
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(one.Total(), 0.0f);
    EXPECT_EQ(one.Random(r), std::nullopt);
}

TEST(RandomWeightTest, TheSharedGeneratorIsSeedable) {
    RandomWeight<int> t({RandomData<int>(1, 1), RandomData<int>(2, 1), RandomData<int>(3, 1)});
    auto draws = [&] {
        // Seeding inside the lambda restarts the sequence for both runs; seeded once outside, the
        // second run would continue where the first stopped.
        engine::Random::InitState(77);
        std::vector<std::optional<int>> out;
        for (int i = 0; i < 20; ++i) out.push_back(t.Random());
        return out;
    };
    EXPECT_EQ(draws(), draws());
}

}  // namespace
