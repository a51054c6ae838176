/*
 * Decodes table bytes through a single bounds check: the numeric readers and ReadUTFByte claim
 * their bytes with Take, which either advances the index or sets it to kFailed. Take refuses a
 * negative index, so a failure lasts through all later reads until the caller resets the index.
 * Signed and floating-point readers reinterpret the unsigned value of the same width. The bit
 * functions work on plain integers and touch no buffer.
 */
#include "BaseLib/ConfigHelper/ByteUtil.h"

#include <bit>

namespace BaseLib {

namespace {

// Claims `width` bytes at index; false (and the index failed) when they are not all there.
inline bool Take(ByteUtil::Bytes bytes, int32_t& index, size_t width, const uint8_t*& p) {
    // The width is compared with the size first, because size() - width would wrap around
    // otherwise. With 10 bytes and a width of 4, index 6 is the last one accepted. The final test
    // keeps the advanced index within int32_t.
    if (index < 0 || width > bytes.size() || static_cast<size_t>(index) > bytes.size() - width ||
        static_cast<uint64_t>(index) + width > static_cast<uint64_t>(INT32_MAX)) {
        index = ByteUtil::kFailed;
        return false;
    }
    p = bytes.data() + index;
    index += static_cast<int32_t>(width);
    return true;
}

template <class U>
inline U LoadLE(const uint8_t* p) {
    U v = 0;
    // Building the value byte by byte makes it independent of the host's byte order and of
    // alignment: 34 12 gives 0x1234. Each byte is widened to U before the shift, since an int
    // cannot be shifted by 32 or more.
    for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return v;
}

template <class U>
inline U ReadLE(ByteUtil::Bytes bytes, int32_t& index) {
    const uint8_t* p = nullptr;
    return Take(bytes, index, sizeof(U), p) ? LoadLE<U>(p) : U{0};
}

}  // namespace

int8_t ByteUtil::ReadSignedByte(Bytes bytes, int32_t& index) {
    return static_cast<int8_t>(ReadLE<uint8_t>(bytes, index));
}
uint8_t ByteUtil::ReadUnsignedByte(Bytes bytes, int32_t& index) { return ReadLE<uint8_t>(bytes, index); }
bool ByteUtil::ReadBoolean(Bytes bytes, int32_t& index) { return ReadLE<uint8_t>(bytes, index) != 0; }
int16_t ByteUtil::ReadSignedShort(Bytes bytes, int32_t& index) {
    return static_cast<int16_t>(ReadLE<uint16_t>(bytes, index));
}
uint16_t ByteUtil::ReadUnsignedShort(Bytes bytes, int32_t& index) { return ReadLE<uint16_t>(bytes, index); }
int32_t ByteUtil::ReadSignedInt(Bytes bytes, int32_t& index) {
    return static_cast<int32_t>(ReadLE<uint32_t>(bytes, index));
}
uint32_t ByteUtil::ReadUnsignedInt(Bytes bytes, int32_t& index) { return ReadLE<uint32_t>(bytes, index); }
float ByteUtil::ReadFloat(Bytes bytes, int32_t& index) { return std::bit_cast<float>(ReadLE<uint32_t>(bytes, index)); }
int64_t ByteUtil::ReadLong(Bytes bytes, int32_t& index) {
    return static_cast<int64_t>(ReadLE<uint64_t>(bytes, index));
}
uint64_t ByteUtil::ReadUlong(Bytes bytes, int32_t& index) { return ReadLE<uint64_t>(bytes, index); }
double ByteUtil::ReadDouble(Bytes bytes, int32_t& index) { return std::bit_cast<double>(ReadLE<uint64_t>(bytes, index)); }

std::string ByteUtil::ReadUTFByte(Bytes bytes, int32_t length, int32_t& index) {
    if (length < 0) {
        index = kFailed;
        return {};
    }
    const uint8_t* p = nullptr;
    if (!Take(bytes, index, static_cast<size_t>(length), p)) return {};
    // The bytes 61 00 62 00 00 give a text of three bytes, while the index has already moved by
    // five.
    size_t n = static_cast<size_t>(length);
    while (n > 0 && p[n - 1] == 0) --n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

std::string ByteUtil::ReadString(Bytes bytes, int32_t& index) {
    // When the length itself cannot be read it is 0 and the index is kFailed, so the next call
    // fails too instead of returning a valid empty text.
    uint16_t length = ReadUnsignedShort(bytes, index);
    return ReadUTFByte(bytes, length, index);
}

// Masking with 31 keeps the shift defined for any index: 33 reads bit 1 and -1 reads bit 31.
bool ByteUtil::GetBit(int32_t value, int32_t index) {
    return ((static_cast<uint32_t>(value) >> (static_cast<uint32_t>(index) & 31u)) & 1u) != 0;
}

// The work is done unsigned so that bit 31 can be set without signed overflow. SetBit(15, 0,
// false) gives 14.
int32_t ByteUtil::SetBit(int32_t value, int32_t index, bool flag) {
    uint32_t mask = 1u << (static_cast<uint32_t>(index) & 31u);
    uint32_t v = static_cast<uint32_t>(value);
    return static_cast<int32_t>(flag ? (v | mask) : (v & ~mask));
}

std::vector<bool> ByteUtil::ToBitArray(int32_t value, int32_t length) {
    std::vector<bool> bits;
    if (length <= 0) return bits;
    bits.reserve(static_cast<size_t>(length));
    // Value 5 with length 4 gives true, false, true, false. Past 32 entries the bits repeat from
    // bit 0, as GetBit wraps its index.
    for (int32_t i = 0; i < length; ++i) bits.push_back(GetBit(value, i));
    return bits;
}

}  // namespace BaseLib
