// Reads little-endian values from a span of bytes. Reading past the end does not throw: the reader
// stops, every later read answers 0 (or empty), and Failed() / Error() say what went wrong.
// Texts are UTF-8 with a 7-bit encoded length prefix (the layout BinaryWriter::WriteString writes).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace BaseLib {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    size_t Position() const { return m_pos; }
    size_t Length() const { return m_bytes.size(); }
    size_t Remaining() const { return m_bytes.size() - m_pos; }
    // False (and Failed()) for a position beyond the end.
    bool Seek(size_t position);

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }

    uint8_t ReadByte();
    int8_t ReadSByte();
    bool ReadBoolean();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadSingle();
    double ReadDouble();
    int32_t Read7BitEncodedInt();
    std::string ReadString();
    // Up to `count` bytes: fewer when the data ends first (that is not an error).
    std::vector<uint8_t> ReadBytes(size_t count);
    std::span<const uint8_t> Bytes() const { return m_bytes; }

private:
    bool Take(size_t n, const uint8_t*& out);
    uint64_t ReadLE(size_t n);

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    std::string m_error;
};

}  // namespace BaseLib
