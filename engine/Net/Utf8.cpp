/*
 * Walks UTF-8 text one sequence at a time to check, repair or escape it. SequenceLength classifies
 * the bytes at an index, giving either a length to accept or 0 with a number of bytes to skip, and
 * the public functions differ in what they do with that answer. Both numbers are at least 1, so
 * the loops end on any input.
 */
#include "engine/Net/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

// Length of the well-formed sequence starting at `i`, or 0 when it is ill-formed; `bad` gets the
// length of the maximal subpart to replace in that case (at least 1).
size_t SequenceLength(std::string_view s, size_t i, size_t& bad) {
    // Unsigned on purpose: where char is signed, a byte such as 0xC3 would be negative and pass
    // the ASCII test below.
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t c = b(i);
    bad = 1;
    if (c < 0x80) return 1;
    size_t need;
    uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        need = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 3;
        // The second byte alone rules out overlong forms (after E0 and F0), surrogates (after ED)
        // and values above U+10FFFF (after F4).
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        // A stray continuation byte, C0, C1 or F5 and above: `bad` stays 1.
        return 0;
    }
    for (size_t k = 1; k < need; ++k) {
        if (i + k >= s.size()) {
            bad = k;
            return 0;
        }
        const uint8_t x = b(i + k);
        const bool ok = (k == 1) ? (x >= lo && x <= hi) : (x >= 0x80 && x <= 0xBF);
        if (!ok) {
            // The offending byte is not counted, as it may start a sequence itself: E2 41 gives
            // bad = 1 and the "A" survives.
            bad = k;
            return 0;
        }
    }
    return need;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    size_t i = 0, bad = 0;
    while (i < text.size()) {
        size_t n = SequenceLength(text, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

void Utf8::MakeValid(std::string& text) {
    if (IsValid(text)) return;
    std::string out;
    out.reserve(text.size() + 8);
    size_t i = 0, bad = 0;
    while (i < text.size()) {
        size_t n = SequenceLength(text, i, bad);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            i += bad;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    text.swap(out);
}

std::string Utf8::Printable(std::string_view text, size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const bool cut = text.size() > maxBytes;
    std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    out.reserve(shown.size() + 8);
    size_t i = 0, bad = 0;
    while (i < shown.size()) {
        const auto c = static_cast<uint8_t>(shown[i]);
        size_t n = SequenceLength(shown, i, bad);
        // With maxBytes = 4, "abc" followed by C3 A9 leaves a lone C3; i + bad is 4, the size
        // shown, so the result is "abc...".
        if (n == 0) {
            // A sequence cut by the limit is part of the cut, not a fault of the text.
            if (!(cut && i + bad == shown.size())) out += "\xEF\xBF\xBD";
            i += bad;
            continue;
        }
        if (n == 1) {
            // Doubled so that a backslash and "n" in the input cannot be mistaken for an escaped
            // line break.
            if (c == '\\') {
                out += "\\\\";
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
            } else {
                out += static_cast<char>(c);
            }
        } else if (n == 2 && c == 0xC2 && static_cast<uint8_t>(shown[i + 1]) < 0xA0) {
            // U+0080 to U+009F: the C1 controls (CSI among them).
            for (size_t k = 0; k < 2; ++k) {
                // Both bytes are escaped: U+009B, stored as C2 9B, becomes \xc2\x9b.
                const auto b = static_cast<uint8_t>(shown[i + k]);
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 0xf];
            }
        } else {
            out.append(shown, i, n);
        }
        i += n;
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine
