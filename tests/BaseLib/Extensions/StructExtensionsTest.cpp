/*
 * Checks random picks from several kinds of collection, passed by reference or by pointer. Null or
 * empty input gives the element type's default value; otherwise the elements come up about equally
 * often. The draws depend on the engine's random state, so a test seeds it before it compares
 * counts or sequences.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "BaseLib/Extensions/StructExtensions.h"
#include "engine/Math/Random.h"

using BaseLib::StructExtensions;

TEST(StructExtensions, NullOrEmptyGivesTheDefault) {
    const std::vector<int>* null = nullptr;
    const std::vector<std::string> empty;
    const std::vector<int*> emptyPointers;
    std::array<int, 0> none{};
    EXPECT_EQ(StructExtensions::RandomValue(null), 0);
    EXPECT_EQ(StructExtensions::RandomValue(empty), "");
    EXPECT_EQ(StructExtensions::RandomValue(&empty), "");
    EXPECT_EQ(StructExtensions::RandomValue(emptyPointers), nullptr);
    EXPECT_EQ(StructExtensions::RandomValue(none), 0);
}

TEST(StructExtensions, DrawsEveryElementAboutEquallyOften) {
    engine::Random::InitState(42);
    const std::vector<std::string> list = {"a", "b", "c", "d"};
    std::map<std::string, int> seen;
    constexpr int kN = 4000;
    for (int i = 0; i < kN; ++i) ++seen[StructExtensions::RandomValue(list)];
    ASSERT_EQ(seen.size(), 4u);
    // 4000 draws over 4 values should give 1000 each, and the tolerance is 4000 / 20 = 200, so 800
    // to 1200 passes.
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, kN / 4, kN / 20) << value;

    // the same draw sequence from the same seed, whatever the collection kind
    const int plain[] = {10, 20, 30};
    const std::array<int, 3> arr = {10, 20, 30};
    const std::vector<int> vec = {10, 20, 30};
    std::vector<int> fromPlain, fromArray, fromPointer;
    engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i) fromPlain.push_back(StructExtensions::RandomValue(plain));
    // Seeding again puts the generator back at the same start; without it the sequences would
    // differ even if the picks were right.
    engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i) fromArray.push_back(StructExtensions::RandomValue(arr));
    engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i) fromPointer.push_back(StructExtensions::RandomValue(&vec));
    EXPECT_EQ(fromPlain, fromArray);
    EXPECT_EQ(fromPlain, fromPointer);
    for (int v : fromPlain) EXPECT_TRUE(v == 10 || v == 20 || v == 30);

    const std::vector<int> single = {7};
    EXPECT_EQ(StructExtensions::RandomValue(single), 7);
}
