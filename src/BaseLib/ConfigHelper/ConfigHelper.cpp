/*
 * Builds JSON text from table cells by splitting views of the cell and appending to reused static
 * strings, then checks the parsed numbers against the column types. FormatList writes plain lists;
 * FormatObj and FormatMap both build their objects with AppendObj, and AppendNumber rewrites
 * number pieces. An object with too many values clears an `ok` flag, which turns the whole result
 * into the empty text. NumbersFit runs on the parsed JSON, before the typed read converts it.
 * Since the static strings are shared between calls, overlapping calls would overwrite each
 * other's text.
 */
#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "BaseLib/Utils/Logger.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/Platform/Log.h"

namespace BaseLib {

namespace {

std::string s_builder;     // lists and objects
std::string s_builderMap;  // lists of objects (FormatMap calls FormatObj)
// Scratch text of AppendNumber, cleared at the start of each number.
std::string s_piece;

// Calls fn(piece) for each `sep`-separated piece, empty ones included.
template <class Fn>
void Split(std::string_view s, char sep, Fn&& fn) {
    // There is always one piece more than there are separators: "a||b" gives "a", "" and "b", and
    // an empty input gives one empty piece.
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        fn(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) return;
        start = p + 1;
    }
}

// The views point into `s`, so its characters must outlive the result.
std::vector<std::string_view> SplitAll(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    Split(s, sep, [&](std::string_view p) { out.push_back(p); });
    return out;
}

std::string_view TrimSpace(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A number piece of an "int" or "float" element: every "+" dropped; when it holds "%", every "%"
// dropped and the number divided by 100 (integer division for int); an unparsable number is 0.
void AppendNumber(std::string& out, std::string_view piece, bool isInt) {
    s_piece.clear();
    bool percent = false;
    for (char c : piece) {
        if (c == '+') continue;
        if (c == '%') {
            percent = true;
            continue;
        }
        s_piece += c;
    }
    // Without "%" the piece is copied unparsed, so "+3" becomes 3, while a word or an empty piece
    // reaches the JSON text as it is and is left for the parser to reject.
    if (!percent) {
        out += s_piece;
        return;
    }
    std::string_view t = TrimSpace(s_piece);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // The division truncates toward zero: "250%" gives 2, "50%" gives 0 and "-150%" gives -1. The
    // `p != e` test refuses leftover characters, so "1.5%" in an int column gives 0, as does a
    // number beyond 32 bits.
    if (isInt) {
        int32_t v = 0;
        auto [p, ec] = std::from_chars(b, e, v);
        if (ec != std::errc() || p != e) v = 0;
        out += std::to_string(v / 100);
    } else {
        float v = 0;
        auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
        // from_chars also accepts "inf" and "nan", which JSON cannot express, hence the isfinite
        // test. An accepted "12.5%" is written as 0.125.
        if (ec != std::errc() || p != e || !std::isfinite(v)) v = 0;
        out += fmt::format("{}", v / 100.0f);
    }
}

// Pairs each value with the field name and type at the same position and appends one object to
// `out`. `ok` is only ever cleared here, so a caller can carry it across several objects.
void AppendObj(std::string& out, std::string_view input, std::string_view fields, std::string_view types, bool& ok) {
    std::vector<std::string_view> names = SplitAll(fields, ',');
    std::vector<std::string_view> kinds = SplitAll(types, ',');
    out += '{';
    bool first = true;
    size_t i = 0;
    Split(input, ',', [&](std::string_view value) {
        // The position advances even for a value that is then skipped, so later values keep their
        // own fields: "1,,3" with fields A,B,C gives A = 1 and C = 3.
        size_t at = i++;
        // Split cannot be stopped early; after a fault the remaining values run through without
        // effect.
        if (!ok) return;
        // This test comes before the count test, so a trailing comma, as in "1,2," for two fields,
        // is logged but does not fail the object.
        if (value.empty()) {
            Logger::LogError(fmt::format("input=[{}], fields=[{}], types=[{}]", input, fields, types));
            return;
        }
        if (at >= names.size() || at >= kinds.size()) {
            Logger::LogError(fmt::format(
                "ConfigHelper.FormatObj() => more values than fields: input=[{}], fields=[{}], types=[{}]", input,
                fields, types));
            ok = false;
            return;
        }
        // The comma depends on `first` and not on the position, since the values before this one
        // may have been left out.
        if (!first) out += ',';
        first = false;
        out += '"';
        ConfigHelper::AppendJsonEscaped(out, names[at]);
        out += "\":";
        std::string_view kind = kinds[at];
        if (kind == "string") {
            out += '"';
            ConfigHelper::AppendJsonEscaped(out, value);
            out += '"';
        } else if (kind == "int" || kind == "float") {
            AppendNumber(out, value, kind == "int");
        } else {
            // Any other type is written as raw JSON: true or 7 parses, a bare word does not.
            out += value;
        }
    });
    out += '}';
}

}  // namespace

void ConfigHelper::AppendJsonEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                // The cast matters where char is signed: bytes of multi-byte UTF-8 characters
                // would be negative there and be escaped as control characters. With it they are
                // copied unchanged.
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
                else
                    out += c;
        }
    }
}

std::string ConfigHelper::FormatList(std::string_view input, std::string_view type) {
    // Split would report one empty piece for an empty input, and a string list would become [""]
    // instead of an empty list.
    if (input.empty()) return "[]";
    std::string& sb = s_builder;
    sb.clear();
    sb += '[';
    if (type == "string") {
        bool first = true;
        Split(input, '|', [&](std::string_view piece) {
            if (!first) sb += ',';
            first = false;
            sb += '"';
            AppendJsonEscaped(sb, piece);
            sb += '"';
        });
    } else if (type == "int" || type == "float") {
        bool first = true;
        bool isInt = type == "int";
        Split(input, '|', [&](std::string_view piece) {
            if (!first) sb += ',';
            first = false;
            AppendNumber(sb, piece, isInt);
        });
    } else {
        // The pieces get no quotes and no number handling; "1|x" becomes [1,x].
        for (char c : input) sb += c == '|' ? ',' : c;
    }
    sb += ']';
    // Returns a copy, so the caller's text survives the next call that reuses the builder.
    return sb;
}

// An empty input gives {} with one logged error, as it counts as a single empty value; ReadObj
// answers empty cells before coming here.
std::string ConfigHelper::FormatObj(std::string_view input, std::string_view fields, std::string_view types) {
    std::string& sb = s_builder;
    sb.clear();
    bool ok = true;
    AppendObj(sb, input, fields, types, ok);
    return ok ? sb : std::string();
}

// An empty piece between two "|" still yields an object, {}, so the elements keep their positions.
// One bad object discards the whole list.
std::string ConfigHelper::FormatMap(std::string_view input, std::string_view fields, std::string_view types) {
    if (input.empty()) return "[]";
    std::string& sb = s_builderMap;
    sb.clear();
    sb += '[';
    bool ok = true;
    bool first = true;
    Split(input, '|', [&](std::string_view piece) {
        if (!ok) return;
        if (!first) sb += ',';
        first = false;
        AppendObj(sb, piece, fields, types, ok);
    });
    sb += ']';
    return ok ? sb : std::string();
}

// Checks a list when `element` is "int" or "float"; otherwise it looks up the members named in
// `fields` by their `types`, in one object or in each object of an array.
bool ConfigHelper::NumbersFit(const nlohmann::json& j, std::string_view what, std::string_view element,
                              std::string_view fields, std::string_view types) {
    // Why a number does not fit a member of `kind` ("int" or "float"), or nullptr when it fits
    // (anything but a number is the JSON reader's to report). The reader would convert such a
    // number silently: an int wraps around, a float out of range is undefined behaviour.
    auto misfit = [](const nlohmann::json& v, std::string_view kind) -> const char* {
        if (!v.is_number()) return nullptr;
        if (kind == "int") {
            if (v.is_number_float()) return "holds a number with a fraction";
            // Unsigned values are read as uint64_t, because the largest ones would turn negative
            // as int64_t and could slip through. 2147483647 fits, 2147483648 does not.
            if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                       : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX))
                return "holds a number beyond the 32-bit range";
        } else if (kind == "float") {
            // Integers need no test: even the largest 64-bit one, about 1.8e19, is far below the
            // float maximum of about 3.4e38.
            if (v.is_number_float() && !(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()))
                return "holds a number beyond the range of a float";
        }
        return nullptr;
    };
    if (element == "int" || element == "float") {
        if (!j.is_array()) return true;  // the JSON reader reports the shape
        for (const auto& v : j)
            if (const char* why = misfit(v, element)) {
                ReportJsonError(what, j.dump(), fmt::format("an element of a list of {} {}", element, why));
                return false;
            }
        return true;
    }
    // FromJson passes empty types and so leaves here unchecked. The search also hits longer names
    // that contain "int", which does no harm, as misfit compares the whole type name.
    if (types.find("int") == std::string_view::npos && types.find("float") == std::string_view::npos) return true;
    std::vector<std::string_view> names = SplitAll(fields, ',');
    std::vector<std::string_view> kinds = SplitAll(types, ',');
    auto checkObject = [&](const nlohmann::json& o) {
        if (!o.is_object()) return true;
        for (size_t i = 0; i < names.size() && i < kinds.size(); ++i) {
            auto it = o.find(std::string(names[i]));
            // A missing member is no fault: AppendObj leaves out empty values, and a cell may hold
            // fewer values than there are fields.
            if (it == o.end()) continue;
            if (const char* why = misfit(*it, kinds[i])) {
                ReportJsonError(what, o.dump(), fmt::format("{} is {} {} and {}", names[i],
                                                            kinds[i] == "int" ? "an" : "a", kinds[i], why));
                return false;
            }
        }
        return true;
    };
    // FormatMap text parses to an array and FormatObj text to a single object; both end in
    // checkObject.
    if (j.is_array()) {
        for (const auto& o : j)
            if (!checkObject(o)) return false;
        return true;
    }
    return checkObject(j);
}

void ConfigHelper::ReportJsonError(std::string_view what, std::string_view json, std::string_view error) {
    Logger::LogError(fmt::format("ConfigHelper => cannot read cell [{}] as JSON [{}]: {}", what, json, error));
}

}  // namespace BaseLib
