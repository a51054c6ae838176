/*
 * Expands a text with numbered placeholders in one pass from left to right. Format copies plain
 * runs, resolves doubled braces and splits each item into index, alignment and number format;
 * FormatValue then turns the argument into text by its stored type, and Format pads the result. A
 * bad item is copied unchanged and clears the success flag, but scanning goes on behind it. For
 * example, "{0,8:N0}" with the int32_t 12345 gives the text "12,345", six code points, so two
 * spaces go in front.
 */
#include "BaseLib/Location/CompositeFormat.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' '; }

// Counts UTF-8 code points by skipping continuation bytes, those whose top two bits are 10. "é"
// takes two bytes but counts as one, so accented or Chinese text is padded by characters and not
// by bytes.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Inserts "," every three digits of the integer part of a plain decimal number.
std::string Group(const std::string& number) {
    // For "-1234567.50", start is 1, end is 8 and digits is 7. Commas go in at i = 1 (six digits
    // left) and i = 4 (three left), giving "-1,234,567.50".
    size_t start = (!number.empty() && number[0] == '-') ? 1 : 0;
    size_t end = number.find('.');
    if (end == std::string::npos) end = number.size();
    std::string out = number.substr(0, start);
    const size_t digits = end - start;
    for (size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += number[start + i];
    }
    out += number.substr(end);
    return out;
}

// A parsed number format. Precision stays -1 when none was given, so that F and N can tell "F"
// (two decimals) from "F0" (none).
struct NumberFormat {
    char kind = 0;       // 0: none or not supported; 'D', 'F', 'N', 'X', 'x'
    int precision = -1;  // -1: not given
};

// False when the precision is out of range.
bool ReadNumberFormat(std::string_view f, NumberFormat& nf) {
    nf = {};
    if (f.empty()) return true;
    char k = f[0];
    std::string_view digits = f.substr(1);
    for (char c : digits)
        if (!IsDigit(c)) return true;  // not a standard format: written as without one
    int p = -1;
    if (!digits.empty()) {
        // At most two digits are accepted, which also keeps the sum below from overflowing. The
        // count includes leading zeros, so "F007" is refused.
        if (digits.size() > 2) return false;
        p = 0;
        for (char c : digits) p = p * 10 + (c - '0');
        if (p > CompositeFormat::kMaxPrecision) return false;
    }
    switch (k) {
        case 'D': case 'd': nf.kind = 'D'; break;
        case 'F': case 'f': nf.kind = 'F'; break;
        case 'N': case 'n': nf.kind = 'N'; break;
        case 'X': nf.kind = 'X'; break;
        case 'x': nf.kind = 'x'; break;
        // An unknown letter such as in "G5" is no error: kind stays 0 and the precision is
        // dropped.
        default: return true;
    }
    nf.precision = p;
    return true;
}

// Handles NaN and the infinities first, because fmt writes them as "nan" and "inf" and Group
// expects digits.
std::string Fixed(double v, int decimals, bool group) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    std::string s = fmt::format("{:.{}f}", v, decimals);
    return group ? Group(s) : s;
}

template <class T>
std::string Integer(T v, const NumberFormat& nf) {
    const int p = nf.precision < 0 ? -1 : nf.precision;
    switch (nf.kind) {
        case 'D': {
            if (p <= 0) return fmt::format("{}", v);
            using U = std::make_unsigned_t<T>;
            const bool negative = v < 0;
            // Negates in the unsigned type, since the smallest value has no positive counterpart:
            // -2147483648 as int32_t gives the magnitude 2147483648 without signed overflow.
            const U magnitude = negative ? static_cast<U>(U(0) - static_cast<U>(v)) : static_cast<U>(v);
            // The sign is put in front of the padded digits and not counted among them, so -5
            // under D3 becomes "-005".
            return (negative ? "-" : "") + fmt::format("{:0{}}", magnitude, p);
        }
        case 'F': return Fixed(static_cast<double>(v), p < 0 ? 2 : p, false);
        case 'N': return Fixed(static_cast<double>(v), p < 0 ? 2 : p, true);
        case 'X':
        case 'x': {
            using U = std::make_unsigned_t<T>;
            // Hexadecimal shows the two's complement bits at the width of T: -1 is "FFFFFFFF" as
            // int32_t but "FF" as int8_t.
            const U bits = static_cast<U>(v);
            std::string hex = nf.kind == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
            if (p > 0 && hex.size() < static_cast<size_t>(p)) hex.insert(0, static_cast<size_t>(p) - hex.size(), '0');
            return hex;
        }
        default: return fmt::format("{}", v);
    }
}

template <class T>
std::string Floating(T v, const NumberFormat& nf) {
    const int p = nf.precision;
    switch (nf.kind) {
        case 'F': return Fixed(static_cast<double>(v), p < 0 ? 2 : p, false);
        case 'N': return Fixed(static_cast<double>(v), p < 0 ? 2 : p, true);
        // D and X have no meaning for floating-point values and land here too, as if no format had
        // been given.
        default:
            if (std::isnan(v)) return "NaN";
            if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
            return fmt::format("{}", v);
    }
}

template <class T>
bool TryInteger(const std::any& a, const NumberFormat& nf, std::string& out) {
    // any_cast matches the exact stored type and converts nothing, so FormatValue has to try each
    // integer type in turn, including long and long long beside the fixed-width names.
    if (const T* p = std::any_cast<T>(&a)) {
        out += Integer<T>(*p, nf);
        return true;
    }
    return false;
}

}  // namespace

bool CompositeFormat::FormatValue(const std::any& value, std::string_view format, std::string& out) {
    NumberFormat nf;
    // Checked before the value is looked at, so too large a precision fails even for a text or an
    // empty argument, which would not use it.
    if (!ReadNumberFormat(format, nf)) return false;
    if (!value.has_value()) return true;
    if (const auto* s = std::any_cast<std::string>(&value)) {
        out += *s;
    } else if (const auto* sv = std::any_cast<std::string_view>(&value)) {
        out += *sv;
    } else if (const auto* cs = std::any_cast<const char*>(&value)) {
        if (*cs) out += *cs;
    } else if (const auto* ms = std::any_cast<char*>(&value)) {
        if (*ms) out += *ms;
    } else if (const auto* b = std::any_cast<bool>(&value)) {
        out += *b ? "True" : "False";
    } else if (const auto* c = std::any_cast<char>(&value)) {
        out += *c;
    } else if (const auto* f = std::any_cast<float>(&value)) {
        out += Floating(*f, nf);
    } else if (const auto* d = std::any_cast<double>(&value)) {
        out += Floating(*d, nf);
    } else if (TryInteger<int32_t>(value, nf, out) || TryInteger<int64_t>(value, nf, out) ||
               TryInteger<uint32_t>(value, nf, out) || TryInteger<uint64_t>(value, nf, out) ||
               TryInteger<int16_t>(value, nf, out) || TryInteger<uint16_t>(value, nf, out) ||
               TryInteger<int8_t>(value, nf, out) || TryInteger<uint8_t>(value, nf, out) ||
               TryInteger<long long>(value, nf, out) || TryInteger<unsigned long long>(value, nf, out) ||
               TryInteger<long>(value, nf, out) || TryInteger<unsigned long>(value, nf, out)) {
    } else {
        out += Logger::TypeName(value.type());
    }
    return true;
}

bool CompositeFormat::Format(std::string_view format, const engine::Args& args, std::string& out) {
    bool ok = true;
    size_t i = 0;
    const size_t n = format.size();
    out.reserve(out.size() + n);
    while (i < n) {
        const char c = format[i];
        // Outside an item, "}}" yields one brace and is consumed as a pair; a single "}" yields
        // the same character but marks the text as bad.
        if (c == '}') {
            out += '}';
            if (i + 1 < n && format[i + 1] == '}') {
                i += 2;
            } else {
                ok = false;  // a lone "}"
                ++i;
            }
            continue;
        }
        if (c != '{') {
            const size_t next = format.find_first_of("{}", i);
            const size_t end = next == std::string_view::npos ? n : next;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(format.substr(i));  // a "{" without its "}"
            return false;
        }
        const std::string_view item = format.substr(i, close + 1 - i);
        const std::string_view body = format.substr(i + 1, close - i - 1);
        // Moves past the item before it is parsed, so the continue for a bad item resumes behind
        // it and the loop cannot stall.
        i = close + 1;

        // index
        size_t p = 0;
        auto skipSpaces = [&] {
            while (p < body.size() && IsSpace(body[p])) ++p;
        };
        int64_t index = 0;
        // The index must start right after the brace: "{ 0}" is bad, while "{0 }" is accepted
        // because spaces are skipped after the digits.
        bool good = p < body.size() && IsDigit(body[p]);
        while (good && p < body.size() && IsDigit(body[p])) {
            index = index * 10 + (body[p] - '0');
            // Tested after each digit, so a long run of digits stops the loop well before the
            // 64-bit value could overflow.
            if (index > kMaxIndex) good = false;
            ++p;
        }
        skipSpaces();
        // alignment
        int64_t alignment = 0;
        if (good && p < body.size() && body[p] == ',') {
            ++p;
            skipSpaces();
            bool negative = p < body.size() && body[p] == '-';
            if (negative) ++p;
            // A comma or minus sign without a digit behind it makes the item bad.
            good = p < body.size() && IsDigit(body[p]);
            while (good && p < body.size() && IsDigit(body[p])) {
                alignment = alignment * 10 + (body[p] - '0');
                if (alignment > kMaxAlignment) good = false;
                ++p;
            }
            if (negative) alignment = -alignment;
            skipSpaces();
        }
        // format
        std::string_view numberFormat;
        if (good && p < body.size() && body[p] == ':') {
            numberFormat = body.substr(p + 1);
            p = body.size();
        }
        // The whole body must have been used up. An opening brace inside it also spoils the item:
        // in "{0 {1}" the first closing brace ends the item, and the whole of it is copied as
        // written.
        if (good && (p != body.size() || body.find('{') != std::string_view::npos)) good = false;
        if (good && static_cast<size_t>(index) >= args.size()) good = false;
        // The value goes into its own buffer first, so a failed item leaves nothing half-written
        // in out and the length can be measured for padding.
        std::string text;
        if (good && !FormatValue(args[static_cast<size_t>(index)], numberFormat, text)) good = false;
        if (!good) {
            out.append(item);
            ok = false;
            continue;
        }
        // The alignment is a minimum width: "ab" under 6 gets four spaces in front, under -6 four
        // behind, and a longer text is never cut.
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        const size_t length = CodePoints(text);
        if (length < width && alignment > 0) out.append(width - length, ' ');
        out += text;
        if (length < width && alignment < 0) out.append(width - length, ' ');
    }
    return ok;
}

std::string CompositeFormat::Format(std::string_view format, const engine::Args& args) {
    std::string out;
    Format(format, args, out);
    return out;
}

}  // namespace BaseLib
