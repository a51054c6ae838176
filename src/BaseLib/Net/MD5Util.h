// MD5 digests (RFC 1321) as 32 lower-case hexadecimal characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace BaseLib {

class MD5Util {
public:
    // Digest of the bytes of `text` (UTF-8).
    static std::string MD5(std::string_view text);
    // Digest of the whole file, read in pieces. nullopt after a read error, which is logged as
    // "md5file() fail, error:" followed by the error's message.
    static std::optional<std::string> MD5File(const std::string& path);
};

}  // namespace BaseLib
