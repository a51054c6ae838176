// Writes little-endian values into an in-memory buffer; the counterpart of BinaryReader.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace BaseLib {

// Values lie back to back without type tags or padding, so they must be read in the order and
// widths they were written. The buffer only grows.
class BinaryWriter {
public:
    void WriteByte(uint8_t v) { m_bytes.push_back(v); }
    void WriteSByte(int8_t v) { WriteLE(static_cast<uint8_t>(v), 1); }
    void WriteBoolean(bool v) { m_bytes.push_back(v ? 1 : 0); }
    void WriteInt16(int16_t v) { WriteLE(static_cast<uint16_t>(v), 2); }
    void WriteUInt16(uint16_t v) { WriteLE(v, 2); }
    void WriteInt32(int32_t v) { WriteLE(static_cast<uint32_t>(v), 4); }
    void WriteUInt32(uint32_t v) { WriteLE(v, 4); }
    void WriteInt64(int64_t v) { WriteLE(static_cast<uint64_t>(v), 8); }
    void WriteUInt64(uint64_t v) { WriteLE(v, 8); }
    void WriteSingle(float v);
    void WriteDouble(double v);
    void Write7BitEncodedInt(int32_t v);
    // UTF-8 bytes after a 7-bit encoded byte count.
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

    // The live buffer, not a copy: a later write may reallocate it and invalidate pointers or
    // spans into it.
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    size_t Length() const { return m_bytes.size(); }

private:
    // Appends the low n bytes, lowest first. Signed callers cast to the unsigned type of the same
    // width: -2 as int16_t is 0xFFFE, stored as FE FF.
    void WriteLE(uint64_t v, size_t n) {
        for (size_t i = 0; i < n; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

    std::vector<uint8_t> m_bytes;
};

}  // namespace BaseLib
