/*
 * Checks a formatter that fills items such as {0,5:D2}, made of an index, an optional width and an
 * optional number format. The cases run through one helper that compares both the text and the
 * return value. The result is false as soon as something in the format is bad, yet the good items
 * around it are still filled.
 */
#include "BaseLib/Location/CompositeFormat.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using BaseLib::CompositeFormat;
using engine::MakeArgs;

struct Case {
    const char* format;
    engine::Args args;
    const char* expected;
    bool ok;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The text that is already there must survive, which shows that Format appends to its
        // output and does not clear it, also when it returns false.
        std::string out = "<";
        EXPECT_EQ(CompositeFormat::Format(c.format, c.args, out), c.ok) << c.format;
        EXPECT_EQ(out, std::string("<") + c.expected) << c.format;
    }
}

TEST(CompositeFormatTest, FillsItemsWithTheirArguments) {
    struct Thing {};
    // A doubled brace gives one literal brace, so "{{{0}}}" with 7 is "{7}". A positive width pads
    // on the left and a negative one on the right, and longer text is never cut. In "{0 , 3 :D2}"
    // the format makes 5 into "05" first, then the width makes it " 05". Spaces may follow the
    // index but not precede it.
    Check({
        {"plain", {}, "plain", true},
        {"", MakeArgs(1), "", true},
        {"Level {0}", MakeArgs(12), "Level 12", true},
        {"{1} before {0}, {1} again", MakeArgs("a", "b"), "b before a, b again", true},
        {"{0}获得了{1}金币", MakeArgs("小明", 250), "小明获得了250金币", true},
        {"{{0}} {{ }}", MakeArgs(1), "{0} { }", true},
        {"{{{0}}}", MakeArgs(7), "{7}", true},
        {"[{0,5}] [{0,-5}] [{1,3}]", MakeArgs("ab", "长文字"), "[   ab] [ab   ] [长文字]", true},
        {"[{0,4}]", MakeArgs("金币"), "[  金币]", true},  // counted in code points
        {"{0 , 3 :D2}", MakeArgs(5), " 05", true},
        {"{ 0}", MakeArgs(5), "{ 0}", false},
        {"{0} {1} {2} {3}", MakeArgs(true, false, 'x', std::string_view("sv")), "True False x sv", true},
        {"{0}|{1}|{2}", MakeArgs(int64_t{-9000000000}, uint32_t{4000000000u}, int16_t{-3}), "-9000000000|4000000000|-3", true},
        {"{0} {1} {2}", MakeArgs(1.5f, 0.1, 100.0f), "1.5 0.1 100", true},
        {"{0} {1} {2}", MakeArgs(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<float>::infinity()),
         "NaN Infinity -Infinity", true},
        {"[{0}]", engine::Args{std::any()}, "[]", true},
    });
    std::string out;
    EXPECT_TRUE(CompositeFormat::Format("{0}", MakeArgs(Thing{}), out));
    // The exact text of a type name depends on the compiler, so only a part of it is looked for.
    EXPECT_NE(out.find("Thing"), std::string::npos) << out;
}

TEST(CompositeFormatTest, NumberFormats) {
    // D pads the digits and leaves the sign out of the count: -7 with d3 is "-007". F and N use
    // two decimals when no number follows. X writes a negative int as its 32-bit pattern, so -1 is
    // "FFFFFFFF", and the letter's case sets the case of the digits.
    Check({
        {"{0:D} {0:D5} {1:d3}", MakeArgs(42, -7), "42 00042 -007", true},
        {"{0:F} {0:F0} {0:F3} {1:f1}", MakeArgs(2.75f, 1234), "2.75 3 2.750 1234.0", true},
        {"{0:N} {0:N0} {1:N1}", MakeArgs(1234567.891, -1000), "1,234,567.89 1,234,568 -1,000.0", true},
        {"{0:N0}", MakeArgs(999), "999", true},
        {"{0:X} {0:x4} {1:X}", MakeArgs(255, -1), "FF 00ff FFFFFFFF", true},
        {"{0:D3}", MakeArgs(1.5), "1.5", true},        // not for floats: written as without a format
        {"{0:0.00} {0:G}", MakeArgs(3), "3 3", true},  // other formats: as without one
        {"{0:F2}", MakeArgs("text"), "text", true},
    });
}

TEST(CompositeFormatTest, BadItemsStayAsWrittenAndReadNoMissingArgument) {
    // A bad item is copied with its braces and the scan goes on after it. "{0{1}" stays whole,
    // although an argument 1 exists. A lone closing brace is copied too and makes the result
    // false, while the {0} after it is still filled.
    Check({
        {"Level {1}", MakeArgs(3), "Level {1}", false},
        {"{0} and {5}", MakeArgs("a"), "a and {5}", false},
        {"{0}", {}, "{0}", false},
        {"{-1}", MakeArgs(1), "{-1}", false},
        {"{}", MakeArgs(1), "{}", false},
        {"{a}", MakeArgs(1), "{a}", false},
        {"{0 x}", MakeArgs(1), "{0 x}", false},
        {"{0,}", MakeArgs(1), "{0,}", false},
        {"{0,x}", MakeArgs(1), "{0,x}", false},
        {"{0{1}", MakeArgs(1, 2), "{0{1}", false},
        {"open {0", MakeArgs(1), "open {0", false},
        {"tail {", MakeArgs(1), "tail {", false},
        {"lone } brace {0}", MakeArgs(1), "lone } brace 1", false},
        {"{99999999999999999999}", MakeArgs(1), "{99999999999999999999}", false},
        {"{0,99999999}", MakeArgs(1), "{0,99999999}", false},   // no huge padding
        {"{0,-2000}", MakeArgs(1), "{0,-2000}", false},
        {"{0:F100}", MakeArgs(1.0), "{0:F100}", false},
        {"{0:D999}", MakeArgs(1), "{0:D999}", false},
        {"{0} {1} {2}", MakeArgs(1, 2), "1 2 {2}", false},
    });
    // Shows that the width limit is not below 1024: one digit and 1023 spaces.
    EXPECT_EQ(CompositeFormat::Format("{0,1024}", MakeArgs(1)).size(), 1024u);
}

}  // namespace
