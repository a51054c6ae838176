#pragma once

#include <string_view>

namespace BaseLib {

class StringUtil {
public:
    // True when the texts are equal, or when both are null or empty (null is passed as empty).
    static bool IsSame(std::string_view a, std::string_view b);
    // The text without leading and trailing white space (space, tab, line breaks, vertical tab, form
    // feed).
    static std::string_view TrimSpace(std::string_view s) {
        size_t b = s.find_first_not_of(" \t\r\n\v\f");
        if (b == std::string_view::npos) return {};
        size_t e = s.find_last_not_of(" \t\r\n\v\f");
        return s.substr(b, e - b + 1);
    }
};

}  // namespace BaseLib
