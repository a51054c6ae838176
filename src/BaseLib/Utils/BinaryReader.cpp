/*
 * Every read goes through Take, which checks the bounds and advances the position; ReadLE builds
 * integers from the bytes and the typed methods cast its result. The error text doubles as the
 * failure flag, and the first error is kept. The reader only views the bytes, so their owner must
 * outlive it.
 */
#include "BaseLib/Utils/BinaryReader.h"

#include <bit>
#include <cstring>

#include <fmt/format.h>

namespace BaseLib {

bool BinaryReader::Seek(size_t position) {
    // A failure is permanent: seeking back does not clear it.
    if (Failed()) return false;
    // A position equal to the length is allowed and leaves nothing to read.
    if (position > m_bytes.size()) {
        m_error = fmt::format("seek to {} beyond the end ({} bytes)", position, m_bytes.size());
        return false;
    }
    m_pos = position;
    return true;
}

bool BinaryReader::Take(size_t n, const uint8_t*& out) {
    if (Failed()) return false;
    // Comparing with what remains avoids the overflow that m_pos + n could have for a huge n.
    if (n > Remaining()) {
        m_error = fmt::format("read of {} bytes at {} past the end ({} bytes)", n, m_pos, m_bytes.size());
        return false;
    }
    out = m_bytes.data() + m_pos;
    m_pos += n;
    return true;
}

uint64_t BinaryReader::ReadLE(size_t n) {
    const uint8_t* p = nullptr;
    if (!Take(n, p)) return 0;
    uint64_t v = 0;
    // Bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234. The cast to 64 bits comes first because shifts
    // reach 56.
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

uint8_t BinaryReader::ReadByte() { return static_cast<uint8_t>(ReadLE(1)); }
int8_t BinaryReader::ReadSByte() { return static_cast<int8_t>(ReadLE(1)); }
bool BinaryReader::ReadBoolean() { return ReadLE(1) != 0; }
int16_t BinaryReader::ReadInt16() { return static_cast<int16_t>(ReadLE(2)); }
uint16_t BinaryReader::ReadUInt16() { return static_cast<uint16_t>(ReadLE(2)); }
int32_t BinaryReader::ReadInt32() { return static_cast<int32_t>(ReadLE(4)); }
uint32_t BinaryReader::ReadUInt32() { return static_cast<uint32_t>(ReadLE(4)); }
int64_t BinaryReader::ReadInt64() { return static_cast<int64_t>(ReadLE(8)); }
uint64_t BinaryReader::ReadUInt64() { return ReadLE(8); }
float BinaryReader::ReadSingle() { return std::bit_cast<float>(static_cast<uint32_t>(ReadLE(4))); }
double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadLE(8)); }

int32_t BinaryReader::Read7BitEncodedInt() {
    uint32_t result = 0;
    // At most five bytes, seven bits each, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
        const uint8_t* p = nullptr;
        if (!Take(1, p)) return 0;
        result |= static_cast<uint32_t>(*p & 0x7F) << shift;
        if ((*p & 0x80) == 0) return static_cast<int32_t>(result);
    }
    m_error = fmt::format("bad 7-bit encoded length at {}", m_pos);
    return 0;
}

std::string BinaryReader::ReadString() {
    int32_t len = Read7BitEncodedInt();
    // A failed length read also answers 0, so only this check tells it from an empty text.
    if (Failed()) return {};
    if (len < 0) {
        m_error = fmt::format("negative text length {} at {}", len, m_pos);
        return {};
    }
    const uint8_t* p = nullptr;
    // A length beyond the data fails here, before any string is allocated.
    if (!Take(static_cast<size_t>(len), p)) return {};
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(len));
}

std::vector<uint8_t> BinaryReader::ReadBytes(size_t count) {
    if (Failed()) return {};
    // Clamped first, so Take cannot fail and p is set.
    size_t n = count < Remaining() ? count : Remaining();
    const uint8_t* p = nullptr;
    Take(n, p);
    return std::vector<uint8_t>(p, p + n);
}

}  // namespace BaseLib
