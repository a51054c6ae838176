/*
 * Compares two texts by content, with two empty ones counting as equal.
 */
#include "BaseLib/Utils/StringUtil.h"

namespace BaseLib {

bool StringUtil::IsSame(std::string_view a, std::string_view b) {
    if (a.empty() && b.empty()) return true;
    return a == b;
}

}  // namespace BaseLib
