/*
 * Appends fixed-width values and length-prefixed texts to a growing byte buffer.
 */
#include "tools/contentbuild/lib/ByteWriter.h"

#include <bit>

namespace contentbuild {

// The bit pattern is kept exactly: 1.0f is 0x3F800000, written as 00 00 80 3F.
void ByteWriter::WriteFloat(float v) { Put(std::bit_cast<uint32_t>(v), 4); }

void ByteWriter::WriteDouble(double v) { Put(std::bit_cast<uint64_t>(v), 8); }

bool ByteWriter::WriteString(std::string_view text) {
    if (text.size() > 0xFFFF) return false;
    WriteUnsignedShort(static_cast<uint16_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return true;
}

void ByteWriter::PatchSignedInt(size_t offset, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    // at() throws when a byte lies past the data written so far; 258 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) m_bytes.at(offset + static_cast<size_t>(i)) = static_cast<uint8_t>(u >> (8 * i));
}

}  // namespace contentbuild
