/*
 * Cuts tagged text into spans that each have one colour, weight, slant and size. Parse walks the
 * text, asks TextMeasure::TagLength at each position whether a tag starts there, and on a tag
 * first flushes the text before it with the current look, then changes that look. Colours and
 * sizes are stacks, bold and italic are depth counters, and ParseColor turns tag values into
 * colours.
 */
#include "engine/Desktop/RichTextSpans.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/UI/TextMeasure.h"

namespace engine {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which bytes of non-ASCII text
    // can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // Only a matching pair is removed; a lone or mixed quote stays and makes the value fail later.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}
}  // namespace

bool RichTextSpans::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        // A string_view need not end in a null character, so the value is copied before it is
        // passed as a C string.
        const std::string hex(value);
        return Color::TryParseHtml(hex.c_str(), out);
    }
    struct Named {
        const char* name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},    {"magenta", {1, 0, 1, 1}},
    };
    const std::string lower = Lower(value);
    for (const Named& n : kNames)
        if (lower == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

void RichTextSpans::Parse(std::string_view text, bool richText, Color base, float fontSize, bool bold, bool italic,
                          std::vector<Span>& out) {
    out.clear();
    // The base values sit at the bottom and are never popped, so back() is always valid.
    std::vector<Color> colors{base};
    std::vector<float> sizes{fontSize};
    int boldDepth = bold ? 1 : 0, italicDepth = italic ? 1 : 0;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        Span look;
        look.color = colors.back();
        look.bold = boldDepth > 0;
        look.italic = italicDepth > 0;
        look.size = sizes.back();
        if (!out.empty()) {
            Span& last = out.back();
            // Text on both sides of a tag that changes nothing joins up again: "a<b></b>c" gives
            // one span "ac".
            if (last.color == look.color && last.bold == look.bold && last.italic == look.italic && last.size == look.size) {
                last.text.append(piece);
                return;
            }
        }
        look.text.assign(piece);
        out.push_back(std::move(look));
    };
    if (!richText) {
        append(text);
        return;
    }
    size_t runStart = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = TextMeasure::TagLength(text, i);
        if (n == 0) {
            ++i;
            continue;
        }
        append(text.substr(runStart, i - runStart));
        // n counts both brackets: for "<b>" it is 3 and the body is "b".
        const std::string_view body = text.substr(i + 1, n - 2);
        const size_t eq = body.find('=');
        const std::string name = Lower(body.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        // The short form <#FF0000> has no name, so the whole body is the colour. An empty name is
        // harmless here, as name[0] then reads the string's terminator.
        if (name == "color" || name[0] == '#') {
            Color c;
            if (ParseColor(name[0] == '#' ? body : value, c)) {
                // Fades the tag's colour with the text: alpha 0.5 under a base alpha of 0.5 gives
                // 0.25. The base is used, not the enclosing tag, so nested tags do not fade twice.
                c.a *= base.a;
                colors.push_back(c);
            }
        } else if (name == "/color") {
            if (colors.size() > 1) colors.pop_back();
        } else if (name == "b") {
            ++boldDepth;
        } else if (name == "/b") {
            // Stopping at zero keeps a surplus closing tag from cancelling a later opening one.
            boldDepth = std::max(0, boldDepth - 1);
        } else if (name == "i") {
            ++italicDepth;
        } else if (name == "/i") {
            italicDepth = std::max(0, italicDepth - 1);
        } else if (name == "size") {
            const std::string v(Unquote(value));
            char* end = nullptr;
            const float number = std::strtof(v.c_str(), &end);
            // Values without a leading number, and zero or negative sizes, push nothing.
            if (end && end != v.c_str() && number > 0) {
                const bool percent = *end == '%';
                // Percentages refer to the base size, not the enclosing tag: with 20 units, 150%
                // is 30, and 50% nested inside it is 10. Sizes are capped at 1000.
                sizes.push_back(std::min(percent ? fontSize * number / 100 : number, 1000.0f));
            }
        } else if (name == "/size") {
            if (sizes.size() > 1) sizes.pop_back();
        }
        i += n;
        // The next run starts behind the tag, so the tag's own characters never reach a span.
        runStart = i;
    }
    append(text.substr(runStart));
}

}  // namespace engine
