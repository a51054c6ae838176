// UTF-8 checks for text that arrives from the network.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
    static bool IsValid(std::string_view text);
    // Replaces every ill-formed sequence of `text` by U+FFFD, one per maximal ill-formed subpart (as
    // decoders commonly do); well-formed text is left as it is, without copying.
    static void MakeValid(std::string& text);
};

}  // namespace engine
