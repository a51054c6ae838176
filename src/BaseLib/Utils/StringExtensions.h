// Parsing helpers on text. A missing (null) text is passed as the empty text. Numbers are parsed
// locale-independently: optional white space around the part, an optional sign, decimal digits
// (floats also with a decimal point and an exponent).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Math.h"

namespace BaseLib {

class StringExtensions {
public:
    // Neither null nor empty.
    static bool IsValid(std::string_view s);
    // nullopt for the empty text; otherwise each part between separators as a signed 32-bit
    // integer, 0 for a part that does not parse (empty parts and out-of-range numbers included).
    static std::optional<std::vector<int32_t>> ToListInt(std::string_view s, char splitChar);
    // The same with floats.
    static std::optional<std::vector<float>> ToListFloat(std::string_view s, char splitChar);
    // The parts (empty parts kept); the empty text gives a list holding the empty text.
    static std::vector<std::string> ToList(std::string_view s, char splitChar);
    // Fewer than two parts: the zero vector (the part is not looked at); two parts: (first, second, 0);
    // three or more: (first, second, third). nullopt (logged) when one of those parts is not a number.
    static std::optional<engine::Vector3> ToVector3(std::string_view s, char splitChar);
    // The address unchanged.
    static std::string CdnFormat(std::string_view url);

    // The number parsers used above.
    static std::optional<int32_t> TryParseInt(std::string_view s);
    static std::optional<float> TryParseFloat(std::string_view s);
};

}  // namespace BaseLib
