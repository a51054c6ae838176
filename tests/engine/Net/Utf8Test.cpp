/*
 * Runs tables of byte strings through engine::Utf8 and compares the results with exact expected
 * strings. One test checks text with IsValid, repairs a copy in place with MakeValid and checks
 * that copy again; the other turns text into a form for the log with Printable, which escapes,
 * replaces and cuts. Both tag their rows with SCOPED_TRACE, so a failure names its row.
 */
#include "engine/Net/Utf8.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::string input;
    bool valid;
    std::string repaired;
};

const std::string kR = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, ChecksAndRepairsTextFromTheNetwork) {
    // The number of kR depends on how far a bad sequence was well-formed: \xE5\x8B is a correct
    // start of a three-byte character and gives one, while \xA0 cannot follow \xED, so those three
    // bytes give three.
    const Case cases[] = {
        {"empty", "", true, ""},
        {"ascii", "{\"a\":1}", true, "{\"a\":1}"},
        {"chinese", "勇者", true, "勇者"},
        {"four-byte", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
        {"lone continuation", "a\x80z", false, "a" + kR + "z"},
        {"overlong slash", "\xC0\xAF", false, kR + kR},
        {"surrogate", "\xED\xA0\x80", false, kR + kR + kR},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, kR + kR + kR + kR},
        {"cut three-byte at the end", std::string("ok\xE5\x8B", 4), false, "ok" + kR},
        {"cut sequence before ascii", "\xE5\x8Bx", false, kR + "x"},
        {"invalid lead byte", "\xFFx", false, kR + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::Utf8::IsValid(c.input), c.valid);
        std::string s = c.input;
        engine::Utf8::MakeValid(s);
        EXPECT_EQ(s, c.repaired);
        EXPECT_TRUE(engine::Utf8::IsValid(s));
    }
}

TEST(Utf8, TextForTheLogHoldsNoControlCharacters) {
    struct Printed {
        const char* name;
        std::string input;
        // Counted in bytes, not characters: with 2, "a勇" keeps the a and one byte of three, and
        // that partial character is dropped rather than replaced.
        size_t max;
        std::string shown;
    };
    const Printed cases[] = {
        {"plain and chinese unchanged", "config 勇者", 200, "config 勇者"},
        {"line breaks cannot fake a second line", "a\n[Error] b\r", 200, "a\\n[Error] b\\r"},
        {"terminal escape", "\x1b[2J\x07", 200, "\\x1b[2J\\x07"},
        {"C1 control (CSI)", "x\xC2\x9B" "31m", 200, "x\\xc2\\x9b" "31m"},
        {"backslash doubled", "a\\x1b", 200, "a\\\\x1b"},
        {"ill-formed bytes replaced", "a\xFFz", 200, "a" + kR + "z"},
        {"cut after the limit", "abcdef", 3, "abc..."},
        {"a character cut by the limit is dropped", "a勇", 2, "a..."},
    };
    for (const Printed& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::Utf8::Printable(c.input, c.max), c.shown);
    }
}

}  // namespace
