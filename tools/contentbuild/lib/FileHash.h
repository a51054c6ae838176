// MD5 of files and bytes as lower-case hex text, the form the package index stores.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace contentbuild {

class FileHash {
public:
    static std::string Md5Hex(std::span<const uint8_t> bytes);
    static std::optional<std::string> Md5HexOfFile(const std::filesystem::path& file);
};

}  // namespace contentbuild
