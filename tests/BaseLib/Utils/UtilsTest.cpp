/*
 * Covers number formatting, random points on a circle and in a disc, a stable insertion sort and
 * list equality. The random tests seed the engine's generator first, so each run draws the same
 * points, and judge them by geometry and by counts. The sorting tests watch the comparison
 * callback as well as the result.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "BaseLib/Utils/Utils.h"
#include "engine/Math/Random.h"

using BaseLib::Utils;
using engine::Vector3;

TEST(Utils, FormatNumberIsEnUs) {
    struct Case { double value; int decimals; bool group; const char* text; };
    // Rounding comes before the sign is written, so -0.001 with two decimals loses its minus. NaN
    // and infinity are written as words, without decimals or grouping.
    const Case cases[] = {
        {0, 0, true, "0"},
        {999, 0, true, "999"},
        {1000, 0, true, "1,000"},
        {1234567.891, 2, true, "1,234,567.89"},
        {-1234567.891, 1, true, "-1,234,567.9"},
        {1234567.891, 2, false, "1234567.89"},
        {123456, 0, true, "123,456"},
        {-0.001, 2, true, "0.00"},  // no "-0.00"
        {0.5, 3, true, "0.500"},
        {1e15, 0, true, "1,000,000,000,000,000"},
        {7, -2, true, "7"},  // decimals clamped
        {NAN, 2, true, "NaN"},
        {-INFINITY, 0, true, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::FormatNumber(c.value, c.decimals, c.group), c.text) << c.text;
    EXPECT_EQ(Utils::DefaultNumberFormatter().decimalSeparator, '.');
    EXPECT_EQ(Utils::DefaultNumberFormatter().groupSeparator, ',');
}

// The circle lies around the origin with y at 0. The tolerance on the radius leaves room for float
// rounding in sine, cosine and the square root.
TEST(Utils, RandomCircleEdgPosLiesOnTheCircleInXZ) {
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        Vector3 p = Utils::RandomCircleEdgPos(3);
        EXPECT_FLOAT_EQ(p.y, 0);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 3, 1e-4);
    }
}

TEST(Utils, GetRandomPointOptimizedStaysInTheDiscAndSpreadsEvenly) {
    const Vector3 center{10, 4, -2};
    // A radius of zero or less gives back the center exactly.
    EXPECT_EQ(Utils::GetRandomPointOptimized(center, 0), center);
    EXPECT_EQ(Utils::GetRandomPointOptimized(center, -1), center);

    engine::Random::InitState(11);
    // Of 4000 points about 1000 should fall within half the radius, give or take 200. Drawing the
    // radius evenly would put about 2000 there, crowding the middle. Chance alone strays by around
    // 27, so the margin is wide.
    constexpr int kN = 4000;
    int inner = 0;  // within half the radius: a quarter of the area
    std::array<int, 4> quadrants{};
    for (int i = 0; i < kN; ++i) {
        Vector3 p = Utils::GetRandomPointOptimized(center, 2);
        EXPECT_FLOAT_EQ(p.y, center.y);
        float dx = p.x - center.x, dz = p.z - center.z;
        float r = std::sqrt(dx * dx + dz * dz);
        ASSERT_LE(r, 2.0001f);
        if (r <= 1) ++inner;
        // A negative dx adds 1 and a negative dz adds 2, so a point with both negative counts in
        // quadrant 3.
        ++quadrants[(dx >= 0 ? 0 : 1) + (dz >= 0 ? 0 : 2)];
    }
    EXPECT_NEAR(inner, kN / 4, kN / 20);
    for (int q : quadrants) EXPECT_NEAR(q, kN / 4, kN / 20);
}

TEST(Utils, InsertionSortIsStable) {
    // all equal: nothing moves, and the comparison sees (element, earlier)
    std::vector<std::string> words = {"c", "a", "b", "a"};
    std::vector<std::pair<std::string, std::string>> calls;
    Utils::InsertionSort(words, [&](const std::string& x, const std::string& earlier) {
        calls.emplace_back(x, earlier);
        return 0;
    });
    EXPECT_EQ(words, (std::vector<std::string>{"c", "a", "b", "a"}));
    // With a comparison that returns 0, each of the three later elements is compared once with its
    // left neighbour and stops there.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::pair<std::string, std::string>{"a", "c"}));

    // pairs sorted by key keep the order of their tags among equal keys
    std::vector<std::pair<int, char>> pairs = {{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {3, 'e'}, {2, 'f'}, {1, 'g'}};
    // A negative result moves x ahead of y; 0 must leave it behind, which is what keeps the tags
    // b, d, g in order for key 1.
    Utils::InsertionSort(pairs, [](const auto& x, const auto& y) { return x.first - y.first; });
    const std::vector<std::pair<int, char>> expected = {{1, 'b'}, {1, 'd'}, {1, 'g'}, {2, 'c'},
                                                        {2, 'f'}, {3, 'a'}, {3, 'e'}};
    EXPECT_EQ(pairs, expected);

    // descending order through the comparison, on a plain array
    std::array<int, 5> numbers = {2, 9, 4, 9, 1};
    // Swapping the operands reverses the order: for 9 against an earlier 2 the result is 2 - 9 =
    // -7, so 9 moves forward.
    Utils::InsertionSort(numbers, [](int x, int y) { return y - x; });
    EXPECT_EQ(numbers, (std::array<int, 5>{9, 9, 4, 2, 1}));

    std::vector<int> none, one = {5};
    // Fails the test if it is called at all, since lists of zero or one element need no
    // comparison.
    auto never = [](int, int) -> int { ADD_FAILURE() << "compared"; return 0; };
    Utils::InsertionSort(none, never);
    Utils::InsertionSort(one, never);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(Utils, IsListEqual) {
    const std::vector<int> a = {1, 2, 3}, same = {1, 2, 3}, other = {1, 2, 4}, shorter = {1, 2};
    const std::vector<int> empty1, empty2;
    const std::vector<int>* null = nullptr;
    EXPECT_TRUE(Utils::IsListEqual(a, a));
    EXPECT_TRUE(Utils::IsListEqual(a, same));
    EXPECT_FALSE(Utils::IsListEqual(a, other));
    EXPECT_FALSE(Utils::IsListEqual(a, shorter));
    EXPECT_TRUE(Utils::IsListEqual(empty1, empty2));
    EXPECT_FALSE(Utils::IsListEqual(&a, null));
    // A null list differs from an empty one, yet two nulls are equal.
    EXPECT_FALSE(Utils::IsListEqual(null, &empty1));
    EXPECT_TRUE(Utils::IsListEqual(null, null));
}
