// Writes the table byte format that BaseLib::ByteUtil reads: little-endian numbers and texts as an
// unsigned 16-bit byte length followed by the UTF-8 bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace contentbuild {

class ByteWriter {
public:
    void WriteSignedByte(int8_t v) { Put(static_cast<uint8_t>(v), 1); }
    void WriteUnsignedByte(uint8_t v) { Put(v, 1); }
    void WriteBoolean(bool v) { Put(v ? 1u : 0u, 1); }
    void WriteSignedShort(int16_t v) { Put(static_cast<uint16_t>(v), 2); }
    void WriteUnsignedShort(uint16_t v) { Put(v, 2); }
    void WriteSignedInt(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
    void WriteUnsignedInt(uint32_t v) { Put(v, 4); }
    void WriteFloat(float v);
    void WriteLong(int64_t v) { Put(static_cast<uint64_t>(v), 8); }
    void WriteUlong(uint64_t v) { Put(v, 8); }
    void WriteDouble(double v);
    // False (nothing written) when the text is longer than 65,535 bytes.
    bool WriteString(std::string_view text);
    // Overwrites 4 bytes at `offset` (a row count written after the rows).
    void PatchSignedInt(size_t offset, int32_t v);

    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    void Put(uint64_t v, int width) {
        for (int i = 0; i < width; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> m_bytes;
};

}  // namespace contentbuild
