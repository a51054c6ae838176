/*
 * Checks the byte readers that table parsing rests on, along with the bit helpers. The readers
 * share one protocol: the caller owns the index, a read moves it past the bytes it used, and a
 * read that does not fit sets it to a failed state that later reads leave in place. Tests
 * therefore check both the value and where the index ends up.
 */
#include "BaseLib/ConfigHelper/ByteUtil.h"

#include <gtest/gtest.h>

namespace {

using BaseLib::ByteUtil;
using B = std::vector<uint8_t>;

TEST(ByteUtilTest, NumbersAreLittleEndian) {
    // Read in order: fe is -2, 34 12 is 0x1234, 78 56 34 12 is 0x12345678, then four bytes of
    // float, one of bool, eight ff bytes and eight bytes of double, 28 in all.
    const B b = {0xfe, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0xc0, 0x3f, 0x01,
                 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0,    0,    0,    0,
                 0,    0,    0xf8, 0x3f};
    int32_t i = 0;
    EXPECT_EQ(ByteUtil::ReadSignedByte(b, i), -2);
    EXPECT_EQ(ByteUtil::ReadUnsignedShort(b, i), 0x1234);
    EXPECT_EQ(ByteUtil::ReadSignedInt(b, i), 0x12345678);
    EXPECT_EQ(i, 7);
    EXPECT_FLOAT_EQ(ByteUtil::ReadFloat(b, i), 1.5f);  // 00 00 c0 3f
    EXPECT_TRUE(ByteUtil::ReadBoolean(b, i));
    EXPECT_EQ(ByteUtil::ReadLong(b, i), -1);
    EXPECT_DOUBLE_EQ(ByteUtil::ReadDouble(b, i), 1.5);
    EXPECT_EQ(i, static_cast<int32_t>(b.size()));

    int32_t j = 0;
    EXPECT_EQ(ByteUtil::ReadUnsignedByte(b, j), 0xfe);
    // Offset 12 is the first of the eight ff bytes, so the same bits show the signed and unsigned
    // readers apart.
    j = 12;
    EXPECT_EQ(ByteUtil::ReadUnsignedInt(b, j), 0xffffffffu);
    j = 12;
    EXPECT_EQ(ByteUtil::ReadUlong(b, j), ~uint64_t{0});
    j = 12;
    EXPECT_EQ(ByteUtil::ReadSignedShort(b, j), -1);
}

TEST(ByteUtilTest, TextDropsTrailingZeroBytesAndAdvancesByTheFullLength) {
    // Three fields lie back to back: five bytes "ab" with padding, three bytes with a zero inside,
    // and two bytes of zeros.
    const B b = {'a', 'b', 0, 0, 0, 'x', 0, 'y', 0, 0};
    int32_t i = 0;
    EXPECT_EQ(ByteUtil::ReadUTFByte(b, 5, i), "ab");
    EXPECT_EQ(i, 5);
    EXPECT_EQ(ByteUtil::ReadUTFByte(b, 0, i), "");
    EXPECT_EQ(i, 5);
    EXPECT_EQ(ByteUtil::ReadUTFByte(b, 3, i), std::string("x\0y", 3));  // inner zero stays
    EXPECT_EQ(ByteUtil::ReadUTFByte(b, 2, i), "");                      // only zero bytes
    EXPECT_EQ(i, 10);

    // The prefix counts bytes, not characters: one character takes three bytes here, so the index
    // ends at 2 + 3 = 5.
    const B s = {3, 0, 0xe4, 0xbd, 0xa0};  // length-prefixed "你"
    int32_t k = 0;
    EXPECT_EQ(ByteUtil::ReadString(s, k), "你");
    EXPECT_EQ(k, 5);
}

TEST(ByteUtilTest, ReadingPastTheEndFailsAndStaysFailed) {
    const B b = {1, 2, 3};
    struct Case {
        const char* name;
        int32_t start;
        std::function<void(int32_t&)> read;
    };
    const Case cases[] = {
        {"int from 0", 0, [&](int32_t& i) { ByteUtil::ReadSignedInt(b, i); }},
        {"short from 2", 2, [&](int32_t& i) { ByteUtil::ReadSignedShort(b, i); }},
        {"byte at end", 3, [&](int32_t& i) { ByteUtil::ReadUnsignedByte(b, i); }},
        {"text longer than the rest", 1, [&](int32_t& i) { ByteUtil::ReadUTFByte(b, 3, i); }},
        {"negative length", 0, [&](int32_t& i) { ByteUtil::ReadUTFByte(b, -1, i); }},
        {"string length past the end", 0, [&](int32_t& i) { ByteUtil::ReadString(b, i); }},  // length 0x0201
        {"index beyond the data", 50, [&](int32_t& i) { ByteUtil::ReadUnsignedByte(b, i); }},
        {"already failed", ByteUtil::kFailed, [&](int32_t& i) { ByteUtil::ReadUnsignedByte(b, i); }},
    };
    // The second read after a failure must give 0 and leave the index failed. This lets a row
    // parser read all its fields and test the index once at the end.
    for (const auto& c : cases) {
        int32_t i = c.start;
        c.read(i);
        EXPECT_TRUE(ByteUtil::Failed(i)) << c.name;
        EXPECT_EQ(ByteUtil::ReadUnsignedByte(b, i), 0) << c.name;
        EXPECT_TRUE(ByteUtil::Failed(i)) << c.name;
    }
    int32_t i = 0;
    // Three bytes cannot fill an int, and the result is 0 rather than the partial value 0x030201.
    EXPECT_EQ(ByteUtil::ReadSignedInt(b, i), 0);
}

TEST(ByteUtilTest, BitFunctionsTakeTheIndexModulo32) {
    EXPECT_TRUE(ByteUtil::GetBit(0b100, 2));
    EXPECT_FALSE(ByteUtil::GetBit(0b100, 1));
    // 34 modulo 32 is 2, the bit that is set.
    EXPECT_TRUE(ByteUtil::GetBit(0b100, 34));
    EXPECT_TRUE(ByteUtil::GetBit(INT32_MIN, 31));
    EXPECT_EQ(ByteUtil::SetBit(0, 3, true), 8);
    // 35 modulo 32 is 3, and clearing bit 3 of 15 leaves 7.
    EXPECT_EQ(ByteUtil::SetBit(15, 35, false), 7);
    EXPECT_EQ(ByteUtil::SetBit(0, 31, true), INT32_MIN);
    // The lowest bit comes first: 0b1011 has bits 0, 1 and 3 set, and bit 4 fills the fifth place
    // with false.
    EXPECT_EQ(ByteUtil::ToBitArray(0b1011, 5), (std::vector<bool>{true, true, false, true, false}));
    EXPECT_TRUE(ByteUtil::ToBitArray(7, 0).empty());
}

}  // namespace
