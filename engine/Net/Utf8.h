// UTF-8 checks for text that arrives from the network, and the form in which such text may be
// written to a log.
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
    // `text` as it may appear in a log line: ill-formed sequences replaced as by MakeValid, every
    // control character (C0, DEL and C1, line breaks and tabs included) written as an escape
    // (\n, \r, \t, else \xNN for each byte), a backslash doubled, and the text cut after
    // `maxBytes` bytes of the input with "..." appended. Text from files, replies and archives
    // goes through it, so nothing it holds can move the cursor or colour a terminal, or fake a
    // second log line.
    static std::string Printable(std::string_view text, size_t maxBytes = 200);
};

}  // namespace engine
