// Base64 (RFC 4648, standard alphabet, '=' padding) for binary data carried inside JSON text, such
// as the sprite pictures of an atlas. Decoding refuses anything that is not well-formed base64 (a
// character outside the alphabet, wrong padding, a length that is not a multiple of four); white
// space is not accepted either.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(const uint8_t* data, size_t size);
    static std::string Encode(const std::vector<uint8_t>& data) { return Encode(data.data(), data.size()); }
    // The bytes, or nullopt for text that is not well-formed base64.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
