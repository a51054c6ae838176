/*
 * Packs and unpacks frames made of a 4-byte big-endian header (total length, then protocol) and a
 * body. Read accepts a stream cut at arbitrary points: Build collects the header first, then the
 * body is filled and the bytes left over for the next frame are returned. Progress is kept in the
 * members, so Reset must come between two frames.
 */
#include "BaseLib/Net/SocketData.h"

#include <algorithm>

#include "engine/Net/Utf8.h"

namespace BaseLib {

std::optional<std::array<uint8_t, SocketData::kHeadLength>> SocketData::GetHeadBytes(uint16_t protocol, size_t length) {
    if (length > kMaxBodyLength) return std::nullopt;
    // The length sent counts the header too: a 300-byte body gives 304, sent as 0x01 0x30.
    const auto total = static_cast<uint16_t>(length + kHeadLength);
    return std::array<uint8_t, kHeadLength>{static_cast<uint8_t>(total >> 8), static_cast<uint8_t>(total & 0xFF),
                                            static_cast<uint8_t>(protocol >> 8), static_cast<uint8_t>(protocol & 0xFF)};
}

std::span<const uint8_t> SocketData::Build(std::span<const uint8_t> chunk) {
    const size_t take = std::min(kHeadLength - _headIndex, chunk.size());
    std::copy_n(chunk.begin(), take, _headBytes.begin() + static_cast<std::ptrdiff_t>(_headIndex));
    _headIndex += take;
    chunk = chunk.subspan(take);
    if (_headIndex < kHeadLength) return chunk;

    const size_t total = (static_cast<size_t>(_headBytes[0]) << 8) | _headBytes[1];
    // Checked before the subtraction below, which would wrap to a huge size for a total of 3.
    if (total < kHeadLength) {
        m_error = "invalid frame length " + std::to_string(total) + " (below the 4 header bytes)";
        return {};
    }
    Protocol = static_cast<uint16_t>((_headBytes[2] << 8) | _headBytes[3]);
    _length = total - kHeadLength;
    _bytes.resize(_length);
    _cursor = 0;
    m_headerDone = true;
    return chunk;
}

std::span<const uint8_t> SocketData::Read(std::span<const uint8_t> chunk) {
    if (HasError()) return {};
    if (!m_headerDone) {
        chunk = Build(chunk);
        if (!m_headerDone) return {};
    }
    // A header-only frame needs 0 bytes and completes at once with an empty Body.
    const size_t need = _length - _cursor;
    const size_t take = std::min(need, chunk.size());
    std::copy_n(chunk.begin(), take, _bytes.begin() + static_cast<std::ptrdiff_t>(_cursor));
    _cursor += take;
    if (_cursor < _length) return {};
    Body.assign(_bytes.begin(), _bytes.end());
    engine::Utf8::MakeValid(Body);
    return chunk.subspan(take);
}

void SocketData::Reset() {
    Protocol = 0;
    Body.clear();
    _headIndex = 0;
    _length = 0;
    _bytes.clear();
    _cursor = 0;
    m_headerDone = false;
    m_error.clear();
}

}  // namespace BaseLib
