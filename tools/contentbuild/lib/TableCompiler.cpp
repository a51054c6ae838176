/*
 * Turns table rows into a byte image: a row count, then the rows' cells in schema order, without
 * names or separators. LoadFolder pairs schemas with sources, CompileSet passes the pairs to
 * Compile, and Compile hands cells to WriteCell, which converts, checks and appends them to one
 * shared ByteWriter. The public cell checks run the client's own ConfigHelper formatting and then
 * inspect the JSON it yields. Problems go to the BuildReport while work goes on, so one run can
 * show many of them; a result is returned just when none was an error.
 */
#include "tools/contentbuild/lib/TableCompiler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include <fmt/format.h>

#include "BaseLib/ConfigHelper/ConfigHelper.h"
#include "tools/contentbuild/lib/ByteWriter.h"
#include "tools/contentbuild/lib/GameDataChecks.h"

namespace contentbuild {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Returns a view into the caller's buffer, so the result lives no longer than the text behind it.
// Text made up of blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Keeps empty pieces, because callers report them by position: "a||b" gives "a", "" and "b", and
// an empty text gives one empty piece. The pieces are views into `s`, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) return out;
        start = p + 1;
    }
}

// Decodes the code points by hand. The lead byte gives the length, the following bytes must have
// the form 10xxxxxx, and the result is tested against what that length may encode. Bytes E2 82 AC
// give 0x2, then 0x82, then 0x20AC, which passes.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Length 0 marks a byte that cannot start a character. The size test also keeps the loop
        // below from reading past the end of a cut-off sequence.
        if (n == 0 || i + n > s.size()) return false;
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 0x2) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Rejects overlong forms, values past 0x10FFFF and surrogates. C0 80 decodes to 0, which
        // is below 0x80 and so must not take two bytes.
        if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// Reads the whole text or fails: "12x" stops at the x, so the end test turns it down. On failure
// `out` may already hold the digits read so far, so callers must go by the return value.
bool ParseInt64(std::string_view s, int64_t& out) {
    s = Trim(s);
    // std::from_chars does not accept a leading plus, so it is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Serves ToNumber for values above INT64_MAX, which ParseInt64 has already refused.
bool ParseUInt64(std::string_view s, uint64_t& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '-') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(std::string_view s, double& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    // std::from_chars also reads "inf" and "nan", hence the finite test.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Must hold before a double is narrowed, since converting an out-of-range value to float is
// undefined. 1e39 is a finite double but lies above the float maximum of about 3.4e38.
bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

// A number piece of an int or float element or value (before ConfigHelper sees it): "+" is
// dropped; a piece with "%" must then be a number, since the client would silently read 0.
bool CheckPercentPiece(std::string_view piece, std::string_view type, std::string& error) {
    // Pieces without a percent sign pass unexamined; their value is judged later from the JSON
    // form.
    if (piece.find('%') == std::string_view::npos) return true;
    std::string t;
    for (char c : piece)
        if (c != '+' && c != '%') t += c;
    bool ok;
    if (type == "int") {
        int64_t v = 0;
        // An int percentage must be whole: "50%" becomes "50" and passes, "12.5%" stops at the
        // point and fails, and a lone "%" leaves an empty text, which fails too.
        ok = ParseInt64(t, v) && v >= INT32_MIN && v <= INT32_MAX;
    } else {
        double v = 0;
        ok = ParseDouble(t, v) && FitsFloat(v);
    }
    if (!ok) error = fmt::format("\"{}\" is not a{} {} percentage", piece, type == "int" ? "n" : "", type);
    return ok;
}

// Judges one parsed value by its JSON kind, without converting: for "int", 3 passes but 3.0 and
// "3" do not. `what` opens the message and names the element or field. A type other than the four
// handled here is accepted, so callers depend on the schema having limited the types.
bool CheckJsonValue(const json& v, std::string_view type, std::string_view what, std::string& error) {
    if (type == "int") {
        bool ok = false;
        // The unsigned case has to come first, because is_number_integer is true for unsigned
        // values as well. Read as int64, 18446744073709551615 would turn into -1 and pass the
        // range test.
        if (v.is_number_unsigned())
            ok = v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
        else if (v.is_number_integer())
            ok = v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
        if (!ok) error = fmt::format("{} {} is not a 32-bit integer", what, v.dump());
        return ok;
    }
    if (type == "float") {
        bool ok = v.is_number() && FitsFloat(v.get<double>());
        if (!ok) error = fmt::format("{} {} is not a float", what, v.dump());
        return ok;
    }
    if (type == "string") {
        if (!v.is_string()) error = fmt::format("{} {} is not a text", what, v.dump());
        return v.is_string();
    }
    if (type == "bool") {
        if (!v.is_boolean()) error = fmt::format("{} {} is not true or false", what, v.dump());
        return v.is_boolean();
    }
    return true;
}

bool ParseJson(const std::string& text, json& out, std::string& error) {
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        error = fmt::format("its JSON form {} is not valid JSON", text.empty() ? "(none)" : text);
        return false;
    }
    return true;
}

// The value of a number or bool column, from a JSON number, bool or a text.
struct Number {
    // When set, the exact value is in `i`, or in `u` if `isUnsigned` is set too. When clear, `d`
    // alone counts and `i` or `u` may hold leftovers of a failed parse.
    bool isInt = false;
    int64_t i = 0;
    uint64_t u = 0;
    // Set just for integers above INT64_MAX, the ones `i` cannot hold.
    bool isUnsigned = false;
    // Filled for every accepted number, and rounded for integers too large for a double to hold
    // exactly.
    double d = 0;
};

// Brings JSON numbers and numeric texts to one form, so that CSV cells, which arrive as text, and
// JSON cells share the range checks in IntInRange. Integer forms are tried before floating ones to
// keep 64-bit values exact.
bool ToNumber(const json& v, Number& n, std::string& error) {
    if (v.is_number_unsigned()) {
        n.isInt = n.isUnsigned = true;
        n.u = v.get<uint64_t>();
        n.d = static_cast<double>(n.u);
        // Values that fit int64 move to `i`, which leaves IntInRange with one place to look for
        // them.
        if (n.u <= static_cast<uint64_t>(INT64_MAX)) n.i = static_cast<int64_t>(n.u), n.isUnsigned = false;
        return true;
    }
    if (v.is_number_integer()) {
        n.isInt = true;
        n.i = v.get<int64_t>();
        n.d = static_cast<double>(n.i);
        return true;
    }
    if (v.is_number_float()) {
        n.d = v.get<double>();
        // A whole float counts as an integer, so 3.0 can fill an int column. The bound of 9.2e18
        // lies just under 2^63 and keeps the cast to int64_t defined.
        if (std::isfinite(n.d) && n.d == std::trunc(n.d) && std::fabs(n.d) < 9.2e18) {
            n.isInt = true;
            n.i = static_cast<int64_t>(n.d);
        }
        return true;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The order matters: signed first, then unsigned for what overflows int64, then floating.
        // "12.5" fails the first two and ends with d = 12.5 and isInt false. A text with a decimal
        // point stays a non-integer even when it is whole, unlike a JSON 3.0.
        if (ParseInt64(s, n.i)) {
            n.isInt = true;
            n.d = static_cast<double>(n.i);
            return true;
        }
        if (ParseUInt64(s, n.u)) {
            n.isInt = n.isUnsigned = true;
            n.d = static_cast<double>(n.u);
            return true;
        }
        if (ParseDouble(s, n.d)) return true;
        error = fmt::format("\"{}\" is not a number", s);
        return false;
    }
    error = fmt::format("{} is not a number", v.dump());
    return false;
}

// Accepts JSON true and false, the integers 0 and 1, and the texts "true", "false", "1" and "0" in
// any letter case with blanks around them. Other values, 1.0 and 2 among them, are errors and
// leave `out` untouched.
bool ToBool(const json& v, bool& out, std::string& error) {
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    if (v.is_number_integer() && (v.get<int64_t>() == 0 || v.get<int64_t>() == 1)) {
        out = v.get<int64_t>() == 1;
        return true;
    }
    if (v.is_string()) {
        std::string s(Trim(v.get_ref<const std::string&>()));
        // Taking the character as unsigned char matters, since std::tolower is undefined for
        // negative values other than EOF.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (s == "true" || s == "1") return out = true, true;
        if (s == "false" || s == "0") return out = false, true;
    }
    error = fmt::format("{} is not true or false", v.dump());
    return false;
}

// Writes `out` just when it returns true. For a byte column, 300 exceeds 255 and gives "300 is out
// of the range of byte".
template <class T>
bool IntInRange(const Number& n, T& out, std::string_view type, std::string& error) {
    if (!n.isInt) {
        error = fmt::format("{} is not an integer", n.d);
        return false;
    }
    if constexpr (std::is_unsigned_v<T>) {
        // Here the value is above INT64_MAX, so of the unsigned types just the 64-bit one can take
        // it. The signed branch below refuses such a number outright, because its `i` is not set.
        if (n.isUnsigned) {
            if (n.u <= std::numeric_limits<T>::max()) return out = static_cast<T>(n.u), true;
        } else if (n.i >= 0 && static_cast<uint64_t>(n.i) <= std::numeric_limits<T>::max()) {
            return out = static_cast<T>(n.i), true;
        }
    } else {
        if (!n.isUnsigned && n.i >= std::numeric_limits<T>::min() && n.i <= std::numeric_limits<T>::max())
            return out = static_cast<T>(n.i), true;
    }
    error = fmt::format("{} is out of the range of {}", n.isUnsigned ? std::to_string(n.u) : std::to_string(n.i), type);
    return false;
}

// Numbers and booleans are taken in their JSON spelling, so a list column may be given a plain 5
// and is then checked as the one-element cell "5". Arrays, objects and null are refused.
bool ToText(const json& v, std::string& out, std::string& error) {
    if (v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    if (v.is_number() || v.is_boolean()) {
        out = v.dump();
        return true;
    }
    error = fmt::format("{} is not a text", v.dump());
    return false;
}

// Supplies the type word for range messages. It is not used to choose an encoding.
std::string TypeName(FieldType t) {
    switch (t) {
        case FieldType::SByte: return "sbyte";
        case FieldType::Byte: return "byte";
        case FieldType::Bool: return "bool";
        case FieldType::Short: return "short";
        case FieldType::UShort: return "ushort";
        case FieldType::Int: return "int";
        case FieldType::UInt: return "uint";
        case FieldType::Float: return "float";
        case FieldType::Long: return "long";
        case FieldType::ULong: return "ulong";
        case FieldType::Double: return "double";
        default: return "string";
    }
}

// Writes one cell; `id` receives the value of an int cell (for the ID column).
bool WriteCell(const TableSchema::Field& f, const json* cell, ByteWriter& w, int32_t& id, std::string& error,
               std::string& warning) {
    // An absent cell and an explicit null mean the same: take the schema's default. The pointer
    // then refers into the field, which outlives this call.
    if (!cell || cell->is_null()) cell = f.defaultValue ? &*f.defaultValue : nullptr;
    // Tested again because the default may be missing or itself null. Text columns then get an
    // empty string, while number and bool columns have no neutral value and fail.
    if (!cell || cell->is_null()) {
        if (TableSchema::IsText(f.type)) return w.WriteString(""), true;
        error = "no value (and no default in the schema)";
        return false;
    }
    if (TableSchema::IsText(f.type)) {
        std::string text;
        if (!ToText(*cell, text, error)) return false;
        // The byte-level tests come before the notation checks, so ConfigHelper and the JSON
        // parser get text that is valid UTF-8 and short enough to be written.
        if (!IsValidUtf8(text)) return error = "the text is not valid UTF-8", false;
        if (text.size() > 0xFFFF) return error = fmt::format("the text is {} bytes long; at most 65535 fit", text.size()), false;
        if (!text.empty() && text.back() == '\0') return error = "the text ends in a zero byte, which the reader drops", false;
        // Plain strings need no further check. The three notations go through the public checks,
        // and the original cell text is what gets written, not its JSON form.
        bool ok = true;
        if (f.type == FieldType::List) ok = TableCompiler::CheckListCell(text, f.element, error);
        if (f.type == FieldType::Obj) ok = TableCompiler::CheckObjCell(text, f.fields, f.types, error, warning);
        if (f.type == FieldType::Map) ok = TableCompiler::CheckMapCell(text, f.fields, f.types, error, warning);
        if (!ok) return false;
        w.WriteString(text);
        return true;
    }
    if (f.type == FieldType::Bool) {
        bool b = false;
        if (!ToBool(*cell, b, error)) return false;
        w.WriteBoolean(b);
        return true;
    }
    // Numeric columns convert first and narrow afterwards, which lets one message style cover all
    // widths. On failure nothing is appended, and the row's later bytes no longer line up; Compile
    // discards the buffer in that case.
    Number n;
    if (!ToNumber(*cell, n, error)) return false;
    const std::string type = TypeName(f.type);
    switch (f.type) {
        // In these cases `v` starts uninitialised and is read just after IntInRange has succeeded
        // and set it.
        case FieldType::SByte: { int8_t v; if (!IntInRange(n, v, type, error)) return false; w.WriteSignedByte(v); return true; }
        case FieldType::Byte: { uint8_t v; if (!IntInRange(n, v, type, error)) return false; w.WriteUnsignedByte(v); return true; }
        case FieldType::Short: { int16_t v; if (!IntInRange(n, v, type, error)) return false; w.WriteSignedShort(v); return true; }
        case FieldType::UShort: { uint16_t v; if (!IntInRange(n, v, type, error)) return false; w.WriteUnsignedShort(v); return true; }
        // The one case that hands its value back through `id`; Compile uses it to find repeated
        // IDs.
        case FieldType::Int: { int32_t v; if (!IntInRange(n, v, type, error)) return false; w.WriteSignedInt(v); id = v; return true; }
        case FieldType::UInt: { uint32_t v; if (!IntInRange(n, v, type, error)) return false; w.WriteUnsignedInt(v); return true; }
        case FieldType::Long: { int64_t v; if (!IntInRange(n, v, type, error)) return false; w.WriteLong(v); return true; }
        case FieldType::ULong: { uint64_t v; if (!IntInRange(n, v, type, error)) return false; w.WriteUlong(v); return true; }
        case FieldType::Float:
            // Whole numbers pass through the double as well and may be rounded: 16777217 is stored
            // as 16777216, the nearest float.
            if (!FitsFloat(n.d)) return error = fmt::format("{} does not fit a float", n.d), false;
            w.WriteFloat(static_cast<float>(n.d));
            return true;
        case FieldType::Double: w.WriteDouble(n.d); return true;
        default: return error = "unsupported type", false;
    }
}

// A line of 0 means that no source line is known, and the text then names the row alone.
std::string Where(const std::string& table, const TableSource::Row& row) {
    return row.line ? fmt::format("table {}, row {} (line {})", table, row.number, row.line)
                    : fmt::format("table {}, row {}", table, row.number);
}

}  // namespace

bool TableCompiler::CheckListCell(const std::string& cell, const std::string& element, std::string& error) {
    // An empty cell stands for an empty list and skips the formatter.
    if (cell.empty()) return true;
    auto pieces = Split(cell, '|');
    // Percent pieces must be examined in their raw form, before FormatList turns them into JSON.
    // For int, "10%|abc%" fails with "element 2: "abc%" is not an int percentage".
    if (element == "int" || element == "float")
        for (size_t i = 0; i < pieces.size(); ++i)
            if (!CheckPercentPiece(pieces[i], element, error)) return error = fmt::format("element {}: {}", i + 1, error), false;
    json j;
    if (!ParseJson(BaseLib::ConfigHelper::FormatList(cell, element), j, error)) return false;
    if (!j.is_array()) return error = "its JSON form is not a list", false;
    for (size_t i = 0; i < j.size(); ++i)
        if (!CheckJsonValue(j[i], element, fmt::format("element {}", i + 1), error)) return false;
    return true;
}

bool TableCompiler::CheckObjCell(const std::string& cell, const std::string& fields, const std::string& types,
                                 std::string& error, std::string& warning) {
    if (cell.empty()) return true;
    auto values = Split(cell, ',');
    auto names = Split(fields, ',');
    auto kinds = Split(types, ',');
    // TableSchema::Parse enforces this too, but the method is public and can be called with other
    // strings. The loops below index `names` and `kinds` with one counter and need equal sizes.
    if (names.size() != kinds.size())
        return error = fmt::format("the fields {} and the types {} differ in count", fields, types), false;
    // Fewer values than fields are allowed, more are not. With the fields "Id,Num", the cell "5"
    // passes and "5,1,2" is an error.
    if (values.size() > names.size())
        return error = fmt::format("{} values for the {} fields {}", values.size(), names.size(), fields), false;
    for (size_t i = 0; i < values.size(); ++i) {
        // An empty value is a warning and not an error. For the fields "Id,Num", the cell "5,"
        // splits into "5" and "" and warns about value 2 (Num). `warning` holds one message, so a
        // later empty value replaces an earlier one.
        if (values[i].empty()) {
            warning = fmt::format("value {} ({}) is empty; the client logs it and leaves {} at its default", i + 1,
                                  names[i], names[i]);
            continue;
        }
        if ((kinds[i] == "int" || kinds[i] == "float") && !CheckPercentPiece(values[i], kinds[i], error))
            return error = fmt::format("{}: {}", names[i], error), false;
    }
    json j;
    if (!ParseJson(BaseLib::ConfigHelper::FormatObj(cell, fields, types), j, error)) return false;
    if (!j.is_object()) return error = "its JSON form is not an object", false;
    for (size_t i = 0; i < names.size(); ++i) {
        // Fields that have no entry in the JSON form are passed over, since a cell may leave
        // values out.
        auto it = j.find(std::string(names[i]));
        if (it != j.end() && !CheckJsonValue(*it, kinds[i], names[i], error)) return false;
    }
    return true;
}

// Splits at "|" and checks the pieces as objects, which lets messages carry the object's position.
// The whole cell is formatted once more at the end, because the client reads it as one list.
bool TableCompiler::CheckMapCell(const std::string& cell, const std::string& fields, const std::string& types,
                                 std::string& error, std::string& warning) {
    if (cell.empty()) return true;
    auto pieces = Split(cell, '|');
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string piece(pieces[i]);
        // Has to be handled here: CheckObjCell accepts an empty text without a warning, so
        // "1,2||3,4" would otherwise hide its empty second object.
        if (piece.empty()) {
            warning = fmt::format("object {} is empty; the client logs it and reads an object with default values", i + 1);
            continue;
        }
        // A separate string keeps the inner warning apart, so it can be given the object's number.
        // With several warnings in a cell, the last one remains.
        std::string w;
        if (!CheckObjCell(piece, fields, types, error, w)) return error = fmt::format("object {}: {}", i + 1, error), false;
        if (!w.empty()) warning = fmt::format("object {}: {}", i + 1, w);
    }
    json j;
    if (!ParseJson(BaseLib::ConfigHelper::FormatMap(cell, fields, types), j, error)) return false;
    if (!j.is_array()) return error = "its JSON form is not a list", false;
    return true;
}

std::optional<std::vector<uint8_t>> TableCompiler::Compile(const TableSchema& schema, const TableSource& source,
                                                           BuildReport& report) {
    ByteWriter w;
    // Reserves the place of the row count, which is filled in at offset 0 after the loop. A source
    // without rows gives just this count, 0.
    w.WriteSignedInt(0);
    bool ok = true;
    std::map<int32_t, int> ids;  // ID -> row number
    // Maps a column name to its schema position, so the order of cells in the source does not
    // affect the bytes.
    std::map<std::string, size_t> column;
    for (size_t i = 0; i < schema.fields.size(); ++i) column[schema.fields[i].name] = i;
    int32_t count = 0;
    for (const auto& row : source.rows) {
        // Null means the row does not give the column; WriteCell then turns to the default. The
        // pointers refer into `source`, which does not change during the call.
        std::vector<const json*> cells(schema.fields.size(), nullptr);
        for (const auto& [name, value] : row.cells) {
            auto it = column.find(name);
            if (it == column.end()) {
                report.Error(fmt::format("{}, column {}: not a column of the table", Where(schema.name, row), name));
                ok = false;
                continue;
            }
            cells[it->second] = &value;
        }
        int32_t id = 0;
        bool idOk = true;
        // Follows schema order because the bytes carry no column names: a reader must use the same
        // order and types. The loop goes on after a bad cell to report the row's other problems.
        for (size_t i = 0; i < schema.fields.size(); ++i) {
            const auto& f = schema.fields[i];
            std::string error, warning;
            int32_t value = 0;
            if (!WriteCell(f, cells[i], w, value, error, warning)) {
                report.Error(fmt::format("{}, column {}: {}", Where(schema.name, row), f.name, error));
                ok = false;
                // Column 0 is the ID, which TableSchema::Parse guarantees.
                if (i == 0) idOk = false;
            }
            if (!warning.empty()) report.Warning(fmt::format("{}, column {}: {}", Where(schema.name, row), f.name, warning));
            if (i == 0) id = value;
        }
        // A row whose ID could not be read is left out of the search for repeats. Its `id` is
        // still 0, and two such rows would be reported as sharing the ID 0.
        if (idOk) {
            // emplace leaves an existing entry alone, so the message names the first row that used
            // the ID.
            auto [it, fresh] = ids.emplace(id, row.number);
            if (!fresh) {
                report.Error(fmt::format("{}, column ID: the ID {} is already used by row {}", Where(schema.name, row), id,
                                         it->second));
                ok = false;
            }
        }
        // Tested before the increment, since going past INT32_MAX would overflow a signed int.
        if (count == INT32_MAX) {
            report.Error(fmt::format("table {}: too many rows", schema.name));
            return std::nullopt;
        }
        ++count;
    }
    if (!ok) return std::nullopt;
    w.PatchSignedInt(0, count);
    return w.Take();
}

std::optional<std::vector<TableCompiler::Table>> TableCompiler::CompileFolder(const fs::path& tablesDir,
                                                                               BuildReport& report) {
    // Compiling starts just when the whole folder loaded without an error, so load problems and
    // cell problems do not appear in the same run.
    auto set = LoadFolder(tablesDir, report);
    if (!set) return std::nullopt;
    return CompileSet(*set, report);
}

std::optional<TableCompiler::TableSet> TableCompiler::LoadFolder(const fs::path& tablesDir, BuildReport& report) {
    std::error_code ec;
    fs::path schemaDir = tablesDir / "schema";
    std::vector<fs::path> schemas, sources;
    if (fs::is_directory(schemaDir, ec))
        for (const auto& e : fs::directory_iterator(schemaDir, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") schemas.push_back(e.path());
    if (fs::is_directory(tablesDir, ec))
        for (const auto& e : fs::directory_iterator(tablesDir, ec))
            if (e.is_regular_file() && (e.path().extension() == ".json" || e.path().extension() == ".csv"))
                sources.push_back(e.path());
    // Directory iteration has no fixed order. Sorting gives the tables and the messages the same
    // order on each run.
    std::sort(schemas.begin(), schemas.end());
    std::sort(sources.begin(), sources.end());

    TableSet set;
    // Holds the tables whose schema was accepted; the last loop uses it to find sources that
    // belong to none.
    std::unordered_set<std::string> names;
    bool ok = true;
    for (const auto& file : schemas) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        std::string label = file.filename().string();
        // A schema file that cannot be opened arrives here as empty text, which Parse reports as
        // not being a JSON object.
        auto schema = TableSchema::Parse(ss.str(), label, report);
        if (!schema) {
            ok = false;
            continue;
        }
        const std::string& name = schema->name;
        // The name becomes part of the source paths below, so separators and dots are not allowed
        // in it. Matching the file name also keeps two schemas from claiming one table.
        bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        if (!plain || name != file.stem().string()) {
            report.Error(fmt::format("schema {}: the table name \"{}\" must be the file name and only letters, digits or _",
                                     label, name));
            ok = false;
            continue;
        }
        // Entered before the sources are looked at. Otherwise a table with both a JSON and a CSV
        // file would also be reported as having no schema.
        names.insert(name);
        fs::path js = tablesDir / (name + ".json"), csv = tablesDir / (name + ".csv");
        bool hasJs = fs::is_regular_file(js, ec), hasCsv = fs::is_regular_file(csv, ec);
        // Equal flags mean either no source or two of them.
        if (hasJs == hasCsv) {
            report.Error(fmt::format("table {}: needs exactly one source, {}.json or {}.csv", name, name, name));
            ok = false;
            continue;
        }
        auto source = TableSource::Load(hasJs ? js : csv, name, report);
        if (!source) {
            ok = false;
            continue;
        }
        // `name` refers into `*schema`, so this move must stay after its last use.
        set.push_back({std::move(*schema), std::move(*source)});
    }
    for (const auto& s : sources)
        if (!names.count(s.stem().string())) {
            report.Error(fmt::format("table source {} has no schema in {}", s.filename().string(), schemaDir.string()));
            ok = false;
        }
    if (!ok) return std::nullopt;
    return set;
}

// Keeps the order of `set`. A table that fails does not stop the others from being compiled and
// reported, but no table is returned then.
std::optional<std::vector<TableCompiler::Table>> TableCompiler::CompileSet(const TableSet& set, BuildReport& report) {
    std::vector<Table> tables;
    bool ok = true;
    for (const auto& t : set) {
        auto bytes = Compile(t.schema, t.source, report);
        if (!bytes) {
            ok = false;
            continue;
        }
        // The name is copied, not moved, because the set is const and is read again below.
        tables.push_back({t.schema.name, std::move(*bytes)});
    }
    if (!ok) return std::nullopt;
    bool gameData = std::any_of(set.begin(), set.end(), [](const TableData& t) { return t.schema.name == "Global"; });
    // Runs after all tables have compiled, so the content checks work on rows that already passed
    // the type and ID checks.
    if (gameData && !GameDataChecks::Run(set, report)) return std::nullopt;
    return tables;
}

}  // namespace contentbuild
