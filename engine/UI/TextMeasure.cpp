#include "engine/UI/TextMeasure.h"

#include <algorithm>

namespace engine {

char32_t TextMeasure::NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

size_t TextMeasure::CodePointCount(std::string_view utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        NextCodePoint(utf8, i);
        ++n;
    }
    return n;
}

size_t TextMeasure::TagLength(std::string_view text, size_t i) {
    if (text[i] != '<' || i + 1 >= text.size()) return 0;
    size_t end = text.find('>', i + 1);
    if (end == std::string_view::npos || end == i + 1 || end - i > 256) return 0;
    char c = text[i + 1];
    bool startOk = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '#';
    if (!startOk) return 0;
    if (text.substr(i + 1, end - i - 1).find('<') != std::string_view::npos) return 0;
    return end - i + 1;
}

std::string TextMeasure::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (size_t n = TagLength(text, i)) {
            i += n;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

bool TextMeasure::IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

Vector2 TextMeasure::Measure(std::string_view text, const Style& style, float wrapWidth) {
    const float lineHeight = style.fontSize * kLineHeight * style.lineSpacing;
    float widest = 0, line = 0;
    int lines = 0;
    bool any = false;
    for (size_t i = 0; i < text.size();) {
        if (style.richText) {
            if (size_t n = TagLength(text, i)) {
                i += n;
                continue;
            }
        }
        char32_t cp = NextCodePoint(text, i);
        any = true;
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        if (cp == '\r') continue;
        float adv = style.fontSize * (IsWide(cp) ? kWideAdvance : kNarrowAdvance) + style.characterSpacing;
        if (wrapWidth > 0 && line > 0 && line + adv > wrapWidth) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += adv;
    }
    if (!any) return {0, 0};
    widest = std::max(widest, line);
    ++lines;
    return {widest, lines * lineHeight};
}

}  // namespace engine
