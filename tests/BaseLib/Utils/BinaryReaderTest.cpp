/*
 * Checks the binary reader against the writer and against hand-made bytes. Values must be read in
 * the order they were written, as the tests pass no type information between the two. A failed
 * read answers zero or empty and leaves the reader failed, which callers learn from Failed and not
 * from an exception.
 */
#include "BaseLib/Utils/BinaryReader.h"

#include <gtest/gtest.h>

#include <limits>

#include "BaseLib/Utils/BinaryWriter.h"

namespace {

using BaseLib::BinaryReader;
using BaseLib::BinaryWriter;

TEST(BinaryReaderTest, ReadsWhatTheWriterWrote) {
    BinaryWriter w;
    w.WriteByte(0xAB);
    w.WriteSByte(-2);
    w.WriteBoolean(true);
    w.WriteInt16(-12345);
    w.WriteUInt16(65500);
    w.WriteInt32(std::numeric_limits<int32_t>::min());
    w.WriteUInt32(0xDEADBEEF);
    w.WriteInt64(-1234567890123LL);
    w.WriteUInt64(~0ULL);
    w.WriteSingle(-0.1f);
    w.WriteDouble(1e300);
    w.WriteString(std::string(200, 'z'));  // two-byte length prefix
    w.WriteString("");
    // All 32 bits are set, the longest case for groups of seven bits.
    w.Write7BitEncodedInt(-1);

    BinaryReader r(w.Bytes());
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_EQ(r.ReadSByte(), -2);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadInt16(), -12345);
    EXPECT_EQ(r.ReadUInt16(), 65500);
    EXPECT_EQ(r.ReadInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(r.ReadUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadInt64(), -1234567890123LL);
    EXPECT_EQ(r.ReadUInt64(), ~0ULL);
    // Compared exactly, since the bits are stored and not a rounded text.
    EXPECT_EQ(r.ReadSingle(), -0.1f);
    EXPECT_EQ(r.ReadDouble(), 1e300);
    EXPECT_EQ(r.ReadString(), std::string(200, 'z'));
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.Read7BitEncodedInt(), -1);
    // Nothing left over means that each read took as many bytes as its write produced.
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_FALSE(r.Failed());
}

TEST(BinaryReaderTest, LittleEndianLayout) {
    BinaryWriter w;
    w.WriteInt32(0x01020304);
    w.WriteString("ab");
    // The lowest byte comes first. The string is its length, 2, and then its characters, without a
    // terminator.
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{4, 3, 2, 1, 2, 'a', 'b'}));
}

TEST(BinaryReaderTest, ReadingPastTheEndFailsWithoutThrowing) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    BinaryReader r(bytes);
    // Four bytes are wanted and three are there: the answer is 0 and, as the position below shows,
    // none of them is consumed.
    EXPECT_EQ(r.ReadInt32(), 0);
    EXPECT_TRUE(r.Failed());
    EXPECT_FALSE(r.Error().empty());
    // A byte would be available, but the earlier failure still holds.
    EXPECT_EQ(r.ReadByte(), 0) << "stays failed";
    EXPECT_EQ(r.Position(), 0u);

    const std::vector<uint8_t> text{10, 'a', 'b'};  // says 10 bytes, has 2
    BinaryReader t(text);
    EXPECT_EQ(t.ReadString(), "");
    EXPECT_TRUE(t.Failed());

    BinaryReader b(bytes);
    EXPECT_EQ(b.ReadBytes(10), bytes) << "ReadBytes answers what is there";
    EXPECT_FALSE(b.Failed());
    // Position 4 lies beyond the three bytes. Unlike the short ReadBytes above, this does mark the
    // reader as failed.
    EXPECT_FALSE(b.Seek(4));
    EXPECT_TRUE(b.Failed());
}

}  // namespace
