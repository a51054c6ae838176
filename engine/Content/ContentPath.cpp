/*
 * Byte-wise checks and lowering of content names, independent of the locale.
 */
#include "engine/Content/ContentPath.h"

namespace engine {

bool ContentPath::IsSafeRelative(std::string_view path) {
    if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
    size_t start = 0;
    // Runs one step past the end so that the last segment is checked too. "a/.." passes "a" at i =
    // 1 and fails on ".." at i = 4; "a/" fails on the empty segment at i = 2.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size()) {
            // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
            // characters.
            auto c = static_cast<unsigned char>(path[i]);
            if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
            if (c != '/') continue;
        }
        std::string_view seg = path.substr(start, i - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = i + 1;
    }
    return true;
}

std::string ContentPath::ToLower(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool ContentPath::IsLowerCase(std::string_view path) {
    for (char c : path)
        if (c >= 'A' && c <= 'Z') return false;
    return true;
}

}  // namespace engine
