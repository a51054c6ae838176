#pragma once

#include <string_view>

namespace BaseLib {

class StringUtil {
public:
    // True when the texts are equal, or when both are null or empty (null is passed as empty).
    static bool IsSame(std::string_view a, std::string_view b);
};

}  // namespace BaseLib
