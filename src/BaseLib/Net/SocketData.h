// One message of the TCP socket, being assembled from the received bytes or waiting for delivery.
//
// Frame (both directions, header fields big-endian):
//   offset 0, 2 bytes  total frame length: body bytes + 4, unsigned 16-bit
//   offset 2, 2 bytes  protocol number, unsigned 16-bit
//   offset 4           body: UTF-8 text, no terminator
// Frames follow each other directly; a read may end anywhere inside a frame and may hold several.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace BaseLib {

class SocketData {
public:
    static constexpr size_t kHeadLength = 4;
    static constexpr size_t kMaxBodyLength = 65535 - kHeadLength;  // 65,531

    uint16_t Protocol = 0;
    std::string Body;

    // The header for a body of `length` bytes, written big-endian; nullopt when the body does not
    // fit the 16-bit length field.
    static std::optional<std::array<uint8_t, kHeadLength>> GetHeadBytes(uint16_t protocol, size_t length);

    // Takes from `chunk` the bytes this message still needs and returns the bytes beyond its end
    // (empty when the chunk ended first or exactly with the message). A length field below 4 is
    // malformed: HasError() turns true and nothing more is taken.
    std::span<const uint8_t> Read(std::span<const uint8_t> chunk);
    // Header stage of Read: takes header bytes from `chunk`, returns the rest.
    std::span<const uint8_t> Build(std::span<const uint8_t> chunk);
    // Header complete and the whole body collected; an empty body counts as soon as its header
    // is complete.
    bool IsFinish() const { return m_headerDone && _cursor == _length && !HasError(); }
    bool HasError() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Back to an empty record for reuse (buffers keep their capacity).
    void Reset();

private:
    std::array<uint8_t, kHeadLength> _headBytes{};
    size_t _headIndex = 0;
    size_t _length = 0;
    std::vector<uint8_t> _bytes;
    size_t _cursor = 0;
    bool m_headerDone = false;
    std::string m_error;
};

}  // namespace BaseLib
