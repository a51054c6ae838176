// Checks and normal forms of the names that address content: package names and asset paths.
// Such names come from files (package indexes, manifests, update archives) and end up in file
// paths, so every name read from outside is checked with IsSafeRelative before it is used.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class ContentPath {
public:
    // True for a relative path that stays inside the folder it is joined to: not empty, at most
    // 1024 bytes, "/"-separated segments that are neither empty nor "." nor "..", no leading "/",
    // no backslash, no ":" (drive letters, URLs), no control characters.
    static bool IsSafeRelative(std::string_view path);
    // ASCII lower case; other bytes (UTF-8 sequences) are kept.
    static std::string ToLower(std::string_view path);
    static bool IsLowerCase(std::string_view path);
};

}  // namespace engine
