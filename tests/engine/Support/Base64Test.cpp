/*
 * Checks Base64 in both directions against known pairs, and that malformed text decodes to an
 * empty optional.
 */
#include "engine/Support/Base64.h"

#include <gtest/gtest.h>

namespace {

using engine::Base64;

TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
    struct Case {
        const char* plain;
        const char* coded;
    };
    // Lengths 0 to 6 meet each remainder of three twice: one byte left over gives "==", two give
    // "=", none gives no padding.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        const std::string plain = c.plain;
        EXPECT_EQ(Base64::Encode(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()), c.coded);
        auto back = Base64::Decode(c.coded);
        ASSERT_TRUE(back.has_value()) << c.coded;
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
    // Covers every byte value, including zero and those above 127.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64Test, RefusesWhatIsNotWellFormed) {
    // In order: short padding, data after padding, too much padding, a line break, a space, a
    // foreign character, leading padding.
    for (const char* bad : {"Zg=", "Zg==Zg==", "Z===", "Zm9v\n", "Zm 9", "Zm9*", "=Zm9"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

}  // namespace
