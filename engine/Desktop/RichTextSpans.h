// A text with rich-text tags cut into runs of one look, for drawing: <color=#RRGGBB[AA]> (or a
// colour name: red, green, blue, white, black, yellow, orange, purple, grey, cyan, magenta; quotes
// allowed) ... </color>, <b> ... </b>, <i> ... </i>, <size=N> (units) or <size=N%> ... </size>.
// Tags nest; a closing tag ends the innermost one of its kind. Every other tag (as
// TextMeasure::TagLength recognises them) is dropped without effect, so the drawn text is the
// measured text. With rich text off the whole text is one span.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Math.h"

namespace engine {

class RichTextSpans {
public:
    struct Span {
        std::string text;
        Color color;     // the base colour, or the tag's colour with the base alpha multiplied in
        bool bold = false;
        bool italic = false;
        float size = 0;  // font size in units
    };
    // Cuts `text` into `out` (cleared first; spans of one look are merged; empty texts give none).
    static void Parse(std::string_view text, bool richText, Color base, float fontSize, bool bold, bool italic,
                      std::vector<Span>& out);
    // A colour from a tag value ("#FF0000", "#FF000080", "red"); false for anything else.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
