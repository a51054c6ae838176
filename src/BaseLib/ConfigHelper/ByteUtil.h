// Readers of the table byte files: little-endian numbers and length-prefixed UTF-8 texts.
//
// Every reader takes the bytes and the current index and moves the index past what it read. A read
// that would run past the end reads nothing, answers 0 (or the empty text) and sets the index to
// ByteUtil::kFailed; once failed, every later read fails the same way. A row parser therefore
// reads all its fields and checks Failed(index) once at the end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace BaseLib {

class ByteUtil {
public:
    using Bytes = std::span<const uint8_t>;
    static constexpr int32_t kFailed = -1;
    static bool Failed(int32_t index) { return index < 0; }

    static int8_t ReadSignedByte(Bytes bytes, int32_t& index);
    static uint8_t ReadUnsignedByte(Bytes bytes, int32_t& index);
    static bool ReadBoolean(Bytes bytes, int32_t& index);  // 0 false, anything else true
    static int16_t ReadSignedShort(Bytes bytes, int32_t& index);
    static uint16_t ReadUnsignedShort(Bytes bytes, int32_t& index);
    static int32_t ReadSignedInt(Bytes bytes, int32_t& index);
    static uint32_t ReadUnsignedInt(Bytes bytes, int32_t& index);
    static float ReadFloat(Bytes bytes, int32_t& index);
    static int64_t ReadLong(Bytes bytes, int32_t& index);
    static uint64_t ReadUlong(Bytes bytes, int32_t& index);
    static double ReadDouble(Bytes bytes, int32_t& index);
    // Exactly `length` bytes of UTF-8; zero bytes at the end are dropped (those inside stay) and the
    // index moves by the full length.
    static std::string ReadUTFByte(Bytes bytes, int32_t length, int32_t& index);
    // A text field: an unsigned 16-bit byte length, then ReadUTFByte of that length.
    static std::string ReadString(Bytes bytes, int32_t& index);

    // Bit functions on 32-bit values; the bit index is taken modulo 32.
    static bool GetBit(int32_t value, int32_t index);
    static int32_t SetBit(int32_t value, int32_t index, bool flag);
    // `length` booleans, bit 0 first.
    static std::vector<bool> ToBitArray(int32_t value, int32_t length);
};

}  // namespace BaseLib
