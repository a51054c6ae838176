#include "Hotfix/LocalData/SerializeUtils.h"

namespace Hotfix {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

void SerializeUtils::ConvertWordToBytes(uint16_t value, std::span<uint8_t> bytes, size_t offset) {
    ConvertValueToBytes(value, bytes, offset, 2);
}

int SerializeUtils::ExtractWordFromBytes(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<int>(ExtractValueFromBytes(bytes, offset, 2));
}

void SerializeUtils::ConvertValueToBytes(uint64_t value, std::span<uint8_t> bytes, size_t index, int count) {
    for (int i = count - 1; i >= 0; --i) {
        bytes[index + static_cast<size_t>(i)] = static_cast<uint8_t>(value & 0xff);
        value >>= 8;
    }
}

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

std::string SerializeUtils::ToBase64(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t block = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1) block |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) block |= bytes[i + 2];
        out += kAlphabet[(block >> 18) & 63];
        out += kAlphabet[(block >> 12) & 63];
        out += n > 1 ? kAlphabet[(block >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[block & 63] : '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> SerializeUtils::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t block = 0;
        for (int k = 0; k < 4; ++k) {
            const int v = k >= 4 - pad ? 0 : Sextet(text[i + static_cast<size_t>(k)]);
            if (v < 0) return std::nullopt;
            block = (block << 6) | static_cast<uint32_t>(v);
        }
        // Canonical form only: the bits that padding drops must be zero.
        if ((pad == 1 && (block & 0xff)) || (pad == 2 && (block & 0xffff))) return std::nullopt;
        out.push_back(static_cast<uint8_t>(block >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(block >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(block));
    }
    return out;
}

}  // namespace Hotfix
