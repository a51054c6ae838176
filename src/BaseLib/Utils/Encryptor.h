// Symmetric encryption with AES in CBC mode and PKCS#7 padding. The caller gives the key and the
// initialisation vector on every call; nothing is stored. The key size picks the cipher: 16 bytes
// AES-128, 24 bytes AES-192, 32 bytes AES-256; the initialisation vector is 16 bytes.
//
// Failures (a wrong key or vector size, an offset/count outside the input, a cipher error such as
// bad padding from a wrong key, a stream error) are logged at error level and answered with
// std::nullopt or -1.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

namespace BaseLib {

class Encryptor {
public:
    using Bytes = std::vector<uint8_t>;

    // The configured cipher: key, vector and key length in bits (128, 192 or 256).
    struct Aes {
        Bytes key;
        Bytes initVector;
        int keyBits = 0;
    };
    static constexpr size_t kStreamPiece = 4096;

    // nullopt (logged) for a wrong key or vector size.
    static std::optional<Aes> CreateAes(std::span<const uint8_t> key, std::span<const uint8_t> initVector);

    // nullopt for empty input, else the whole output.
    static std::optional<Bytes> Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector,
                                        std::span<const uint8_t> bytes);
    static std::optional<Bytes> Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector,
                                        std::span<const uint8_t> bytes);
    // The same over `count` bytes from `offset`; nullopt for a count of 0.
    static std::optional<Bytes> Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector,
                                        std::span<const uint8_t> bytes, size_t offset, size_t count);
    static std::optional<Bytes> Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector,
                                        std::span<const uint8_t> bytes, size_t offset, size_t count);

    // Reads `input` to its end in 4096-byte pieces and writes the cipher text to `output` (left
    // open); the number of bytes written, -1 on failure.
    static int64_t Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector, std::istream& input,
                           std::ostream& output);
    // Decrypts `input` to its end, writing the plain text to `output` piece by piece; the number of
    // plain bytes written, -1 on failure. On a failure found at the end (bad padding), the pieces
    // before it have already been written.
    static int64_t Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> initVector, std::istream& input,
                           std::ostream& output);
};

}  // namespace BaseLib
