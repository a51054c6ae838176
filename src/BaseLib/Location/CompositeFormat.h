// Composite formatting of localised texts: "{0} got {1:N0} gold" with an argument list.
//
// Format items are {index[,alignment][:format]}: `index` picks the argument (0-based), `alignment`
// pads the text to that many code points (right-aligned when positive, left-aligned when negative),
// `format` is a number format: D[n] (integers, at least n digits), F[n] (n decimals, default 2),
// N[n] (as F with thousands separators), X[n] / x[n] (hexadecimal integers); other formats write the
// value as without one. "{{" and "}}" write single braces. Numbers are written "en-US" (fmt,
// independent of the locale); floats as their shortest round-trip form, "NaN", "Infinity",
// "-Infinity"; booleans "True" / "False"; texts as they are; an empty argument as nothing; any other
// value as its type name.
//
// A bad item never reads an argument that is not there: an item naming a missing argument, an item
// that is not well formed, a "{" without its "}" and a lone "}" are copied to the result as written,
// and Format answers false. Alignments beyond kMaxAlignment and precisions beyond kMaxPrecision are
// bad items too, so that a text cannot ask for huge padding.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Support/Args.h"

namespace BaseLib {

class CompositeFormat {
public:
    static constexpr int32_t kMaxIndex = 999999;
    static constexpr int32_t kMaxAlignment = 1024;
    static constexpr int32_t kMaxPrecision = 99;

    // Appends the formatted text to `out`; false when an item was bad (see above).
    static bool Format(std::string_view format, const engine::Args& args, std::string& out);
    // The formatted text (bad items copied as written).
    static std::string Format(std::string_view format, const engine::Args& args);
    // The text of one argument under a number format ("" for none). False when the precision is
    // beyond kMaxPrecision.
    static bool FormatValue(const std::any& value, std::string_view format, std::string& out);
};

}  // namespace BaseLib
