// Approximate text measuring for the headless UI (there is no font rasteriser): every code point
// advances by a fixed share of the font size, 0.55 em for narrow characters and 1 em for wide ones
// (CJK, Hangul, full-width forms, emoji), plus the character spacing; a line is 1.2 em high times
// the line spacing factor. Rich-text tags (<color=...>, <b>, <size=...>, ...) take no room. Wrapping
// breaks a line before the code point that would overflow the width (no word breaking). Sizes are in
// UI units and are what layout groups and size fitters read as preferred sizes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Math/Math.h"

namespace engine {

class TextMeasure {
public:
    static constexpr float kNarrowAdvance = 0.55f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.2f;

    struct Style {
        float fontSize = 14;
        float characterSpacing = 0;  // extra advance per code point, in UI units
        float lineSpacing = 1;       // factor on the line height
        bool richText = true;        // tags take no room
    };

    // Code points of UTF-8 text (an ill-formed byte counts as one).
    static size_t CodePointCount(std::string_view utf8);
    // The text without its rich-text tags.
    static std::string StripTags(std::string_view text);
    static bool IsWide(char32_t cp);
    // Width of the longest line and height of all lines; `wrapWidth` > 0 wraps.
    static Vector2 Measure(std::string_view text, const Style& style, float wrapWidth = 0);
    // Length of the rich-text tag starting at text[i] ('<' and a letter, '/' or '#', up to the next
    // '>' within 256 bytes, no '<' inside), or 0 when no tag starts there.
    static size_t TagLength(std::string_view text, size_t i);
    // Reads the code point at `i` and moves `i` past it.
    static char32_t NextCodePoint(std::string_view s, size_t& i);
};

}  // namespace engine
