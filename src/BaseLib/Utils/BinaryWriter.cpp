/*
 * Appends floating-point values by their bit patterns, and texts behind a variable-length size.
 */
#include "BaseLib/Utils/BinaryWriter.h"

#include <bit>

namespace BaseLib {

void BinaryWriter::WriteSingle(float v) { WriteLE(std::bit_cast<uint32_t>(v), 4); }
void BinaryWriter::WriteDouble(double v) { WriteLE(std::bit_cast<uint64_t>(v), 8); }

void BinaryWriter::Write7BitEncodedInt(int32_t v) {
    // Unsigned, so the shift brings in zeros and the loop ends for negatives: -1 takes five bytes,
    // 300 becomes AC 02.
    uint32_t u = static_cast<uint32_t>(v);
    while (u >= 0x80) {
        m_bytes.push_back(static_cast<uint8_t>(u | 0x80));
        u >>= 7;
    }
    m_bytes.push_back(static_cast<uint8_t>(u));
}

void BinaryWriter::WriteString(std::string_view text) {
    Write7BitEncodedInt(static_cast<int32_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

}  // namespace BaseLib
