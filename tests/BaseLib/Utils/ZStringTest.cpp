/*
 * Checks ZString by comparing whole results: Concat joins texts, numbers and characters, and
 * Format puts one value in place of {0}.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BaseLib/Utils/ZString.h"

using BaseLib::ZString;

TEST(ZString, ConcatJoinsEveryPartInOrder) {
    const std::string s = "B";
    // A null of type const char*; the bare nullptr passed below has a type of its own, so both are
    // tried.
    const char* missing = nullptr;
    EXPECT_EQ(ZString::Concat("a", s), "aB");
    EXPECT_EQ(ZString::Concat("a", std::string_view("bc"), "d"), "abcd");
    EXPECT_EQ(ZString::Concat("1", "2", "3", "4"), "1234");
    EXPECT_EQ(ZString::Concat("1", "2", "3", "4", "5"), "12345");
    EXPECT_EQ(ZString::Concat("1", "2", "3", "4", "5", "6"), "123456");
    // missing and empty texts add nothing
    EXPECT_EQ(ZString::Concat("x", missing, "", nullptr, "y"), "xy");
    EXPECT_EQ(ZString::Concat(missing, missing), "");
    // numbers and characters
    EXPECT_EQ(ZString::Concat("L", 12, '/', int64_t{-9000000000}, "!"), "L12/-9000000000!");
    // The largest uint32_t would print as -1 if it went through a signed 32-bit integer.
    EXPECT_EQ(ZString::Concat("u", uint32_t{4294967295u}), "u4294967295");
    EXPECT_EQ(ZString::Concat("中文", "路径"), "中文路径");
}

TEST(ZString, FormatReplacesPlaceholderZero) {
    struct Case { const char* format; const char* expected; };
    // Doubled braces give one literal brace, so in "{{0}} {0}" only the second {0} takes the
    // value.
    const Case cases[] = {
        {"{0}_spine", "1001_spine"},
        {"a{0}b{0}", "a1001b1001"},
        {"no placeholder", "no placeholder"},
        {"{{0}} {0}", "{0} 1001"},
        {"{1} {", "{1} {"},  // not ours: copied unchanged
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ZString::Format(c.format, 1001), c.expected) << c.format;
    EXPECT_EQ(ZString::Format("Hero/{0}.prefab", "h1"), "Hero/h1.prefab");
    EXPECT_EQ(ZString::Format("[{0}]", nullptr), "[]");
}
