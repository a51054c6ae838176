/*
 * Checks how delimited text turns into lists of numbers, strings and vectors, and how two strings
 * compare. The number and vector tests walk tables of input and expected result, where
 * std::nullopt stands for no result at all, and print the input when a row fails. Between them
 * they keep apart a bad number that becomes 0, an empty input that gives no list, and a vector
 * that is refused.
 */
#include "BaseLib/Utils/StringExtensions.h"

#include <gtest/gtest.h>

#include "BaseLib/Utils/StringUtil.h"
#include "support/TestFiles.h"

namespace {

using BaseLib::StringExtensions;
using IntList = std::vector<int32_t>;
using FloatList = std::vector<float>;

// A part that does not parse as a whole becomes 0 and keeps its place, so indexes still match the
// text. Out of range counts as unparsed: 2147483648 gives 0, not the nearest int.
TEST(StringExtensionsTest, ToListInt) {
    const std::pair<const char*, std::optional<IntList>> cases[] = {
        {"1,x,3", IntList{1, 0, 3}},
        {"", std::nullopt},
        {"7", IntList{7}},
        {"1,,2", IntList{1, 0, 2}},
        {",", IntList{0, 0}},
        {" 4 ,+5,-6", IntList{4, 5, -6}},
        {"2147483647,2147483648,-2147483648", IntList{2147483647, 0, -2147483648}},
        {"1.5,0x10,+-1,1 2", IntList{0, 0, 0, 0}},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(StringExtensions::ToListInt(in, ','), out) << in;
    EXPECT_EQ(StringExtensions::ToListInt("1.2.3", '.'), (IntList{1, 2, 3}));
}

TEST(StringExtensionsTest, ToListFloat) {
    const std::pair<const char*, std::optional<FloatList>> cases[] = {
        {"1.5,x,-2e3", FloatList{1.5f, 0, -2000}},
        {"", std::nullopt},
        {" .5 ,+3.,", FloatList{0.5f, 3, 0}},
        {"0.1", FloatList{0.1f}},
        {"1,5;2", FloatList{0, 2}},  // no thousands separators
    };
    for (auto& [in, out] : cases) {
        // The row "1,5;2" is split at ';', so its comma stays inside the first part, which then
        // fails as a number and gives 0.
        char sep = std::string_view(in).find(';') != std::string_view::npos ? ';' : ',';
        EXPECT_EQ(StringExtensions::ToListFloat(in, sep), out) << in;
    }
}

TEST(StringExtensionsTest, ToListKeepsEmptyParts) {
    using L = std::vector<std::string>;
    EXPECT_EQ(StringExtensions::ToList("a,,b", ','), (L{"a", "", "b"}));
    // Unlike ToListInt, empty input gives one empty part here, not a missing list.
    EXPECT_EQ(StringExtensions::ToList("", ','), (L{""}));
    EXPECT_EQ(StringExtensions::ToList("a", ','), (L{"a"}));
    EXPECT_EQ(StringExtensions::ToList("甲|乙|", '|'), (L{"甲", "乙", ""}));
}

// A single part gives the zero vector, even "1". From two parts on, a missing third is 0, a fourth
// is ignored, and an unreadable or empty one among the first three gives nullopt.
TEST(StringExtensionsTest, ToVector3) {
    using engine::Vector3;
    const std::pair<const char*, std::optional<Vector3>> cases[] = {
        {"1,2,3", Vector3(1, 2, 3)}, {"1", Vector3::Zero()},    {"", Vector3::Zero()},
        {"x", Vector3::Zero()},      {"1,2", Vector3(1, 2, 0)}, {"-1.5, 2 ,0.25,9", Vector3(-1.5f, 2, 0.25f)},
        {"1,y", std::nullopt},       {"1,2,", std::nullopt},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(StringExtensions::ToVector3(in, ','), out) << in;
    // Created after the table loop, so the count covers just the one call below.
    testfiles::LogCapture log;
    StringExtensions::ToVector3("1;2;z", ';');
    EXPECT_EQ(log.Lines().size(), 1u) << "a part that is not a number is logged";
}

TEST(StringExtensionsTest, SmallOnes) {
    EXPECT_FALSE(StringExtensions::IsValid(""));
    EXPECT_TRUE(StringExtensions::IsValid(" "));
    EXPECT_EQ(StringExtensions::CdnFormat("https://cdn.example/x?a=1"), "https://cdn.example/x?a=1");

    using BaseLib::StringUtil;
    EXPECT_TRUE(StringUtil::IsSame("", ""));
    EXPECT_TRUE(StringUtil::IsSame("abc", "abc"));
    EXPECT_FALSE(StringUtil::IsSame("abc", "abd"));
    EXPECT_FALSE(StringUtil::IsSame("", "a"));
    EXPECT_FALSE(StringUtil::IsSame("a", ""));
}

}  // namespace
