/*
 * Table-driven checks of which relative paths are accepted, and of lower-casing that changes ASCII
 * letters only.
 */
#include "engine/Content/ContentPath.h"

#include <gtest/gtest.h>

namespace {

using engine::ContentPath;

TEST(ContentPathTest, SafeRelativePaths) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Dots are refused only as a whole path step: "c..d" is a plain name, while "a/.." is not.
    // Upper case is allowed here.
    const Case cases[] = {
        {"ui/main/adddialog", true},
        {"GameRes", true},
        {"a.b/c..d/e", true},
        {"", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/..", false},
        {"./a", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\b", false},
        {"ui\\main", false},
        {"C:/x", false},
        {"http://host/x", false},
        {"a\nb", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentPath::IsSafeRelative(c.path), c.safe) << c.path;
    // The length is given because a bare literal would end at the zero byte and test only "a". The
    // 1025 letters are refused for their length alone.
    EXPECT_FALSE(ContentPath::IsSafeRelative(std::string("a\0b", 3)));
    EXPECT_FALSE(ContentPath::IsSafeRelative(std::string(1025, 'a')));
}

TEST(ContentPathTest, LowerCaseKeepsUtf8) {
    EXPECT_EQ(ContentPath::ToLower("UI/Main/AddDialog"), "ui/main/adddialog");
    EXPECT_EQ(ContentPath::ToLower("Ä/Ü"), "Ä/Ü");  // bytes above ASCII untouched
    EXPECT_TRUE(ContentPath::IsLowerCase("ui/x_1"));
    EXPECT_FALSE(ContentPath::IsLowerCase("ui/X"));
}

}  // namespace
