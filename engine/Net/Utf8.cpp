#include "engine/Net/Utf8.h"

#include <cstdint>

namespace engine {

namespace {

// Length of the well-formed sequence starting at `i`, or 0 when it is ill-formed; `bad` gets the
// length of the maximal subpart to replace in that case (at least 1).
size_t SequenceLength(std::string_view s, size_t i, size_t& bad) {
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
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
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

}  // namespace engine
