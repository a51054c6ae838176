/*
 * Packs unsigned values into bytes and back through one pair of loops, which the two-byte and
 * four-byte forms call with a fixed count. The span must reach index + count.
 */
#include "Hotfix/LocalData/SerializeUtils.h"

namespace Hotfix {

void SerializeUtils::ConvertWordToBytes(uint16_t value, std::span<uint8_t> bytes, size_t offset) {
    ConvertValueToBytes(value, bytes, offset, 2);
}

int SerializeUtils::ExtractWordFromBytes(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<int>(ExtractValueFromBytes(bytes, offset, 2));
}

// Fills from the last byte backwards: 0x1234 with count 2 writes 0x34, then 0x12 before it.
void SerializeUtils::ConvertValueToBytes(uint64_t value, std::span<uint8_t> bytes, size_t index, int count) {
    for (int i = count - 1; i >= 0; --i) {
        bytes[index + static_cast<size_t>(i)] = static_cast<uint8_t>(value & 0xff);
        value >>= 8;
    }
}

// Shifts earlier bytes up as it goes: 0x12, 0x34 gives 0x12, then 0x1234.
uint64_t SerializeUtils::ExtractValueFromBytes(std::span<const uint8_t> bytes, size_t index, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[index + static_cast<size_t>(i)];
    return value;
}

void SerializeUtils::ConvertIntToBytes(uint32_t value, std::span<uint8_t> bytes, size_t offset) {
    ConvertValueToBytes(value, bytes, offset, 4);
}

uint32_t SerializeUtils::ExtractIntFromBytes(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<uint32_t>(ExtractValueFromBytes(bytes, offset, 4));
}

}  // namespace Hotfix
