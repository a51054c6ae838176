// Turns the list cells of the table files into JSON text, and reads that text into typed fields.
//
// Cell notation: "|" between list elements, "," between the values of one object. Element types
// are "int", "float" and "string"; any other type name passes its values through unchanged.
//   FormatList("5%|+3", "int")                    -> [0,3]      ("+" dropped, "%" divides by 100)
//   FormatList("50%", "float")                    -> [0.5]
//   FormatList("a|b", "string")                   -> ["a","b"]  (quotes and backslashes escaped)
//   FormatObj("1,2", "Id,Num", "int,int")         -> {"Id":1,"Num":2}
//   FormatMap("1,2|3,4", "Id,Num", "int,int")     -> [{"Id":1,"Num":2},{"Id":3,"Num":4}]
// A number with a fraction or beyond the 32-bit range where the column's type says "int", or beyond
// the range of a float where it says "float", is an error of the table (the JSON reader would
// otherwise convert it silently, or with undefined behaviour), as is text the JSON reader rejects.
// An empty value inside an object is logged at error level and left out. An object with more values
// than field names (or type names) is an error of the table: FormatObj and FormatMap then log it and
// answer the empty text, which no JSON reader accepts.
//
// The functions reuse static text builders: main thread only, not re-entrant.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace BaseLib {

class ConfigHelper {
public:
    static std::string FormatList(std::string_view input, std::string_view type);
    static std::string FormatObj(std::string_view input, std::string_view fields, std::string_view types);
    static std::string FormatMap(std::string_view input, std::string_view fields, std::string_view types);

    // Appends `text` as the inside of a JSON string literal (quote, backslash and control
    // characters escaped).
    static void AppendJsonEscaped(std::string& out, std::string_view text);

    // Reads JSON text into `out` through nlohmann::json's from_json (nested records: declare them
    // with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT, so missing keys keep their defaults and
    // unknown keys are skipped). False (and a logged error naming `what`) when the text is not
    // JSON or does not fit the type.
    template <class T>
    static bool FromJson(std::string_view json, T& out, std::string_view what);
    // FromJson for a list cell of `element` type or an object / list-of-objects cell of the given
    // field names and types: numbers of "int" members must be whole 32-bit numbers, those of
    // "float" members within the range of a float.
    template <class T>
    static bool FromCellJson(std::string_view json, T& out, std::string_view what, std::string_view element,
                             std::string_view fields, std::string_view types);

    // Row-parser helpers for compound columns: an empty cell leaves `out` unset (nullopt) and
    // succeeds; otherwise the cell goes through the Format function and the JSON reader.
    template <class T>
    static bool ReadList(const std::string& cell, std::string_view type, std::optional<std::vector<T>>& out);
    template <class T>
    static bool ReadObj(const std::string& cell, std::string_view fields, std::string_view types, std::optional<T>& out);
    template <class T>
    static bool ReadMap(const std::string& cell, std::string_view fields, std::string_view types,
                        std::optional<std::vector<T>>& out);

private:
    // False (and logged) when a member or element typed "int" holds a number with a fraction or
    // beyond the 32-bit range, or one typed "float" a number beyond the range of a float.
    static bool NumbersFit(const nlohmann::json& j, std::string_view what, std::string_view element,
                          std::string_view fields, std::string_view types);
    static void ReportJsonError(std::string_view what, std::string_view json, std::string_view error);
};

template <class T>
bool ConfigHelper::FromJson(std::string_view json, T& out, std::string_view what) {
    return FromCellJson(json, out, what, {}, {}, {});
}

template <class T>
bool ConfigHelper::FromCellJson(std::string_view json, T& out, std::string_view what, std::string_view element,
                                std::string_view fields, std::string_view types) {
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded()) {
        ReportJsonError(what, json, "not JSON text");
        return false;
    }
    if (!NumbersFit(j, what, element, fields, types)) return false;
    try {
        out = j.get<T>();
    } catch (const nlohmann::json::exception& e) {
        ReportJsonError(what, json, e.what());
        return false;
    }
    return true;
}

template <class T>
bool ConfigHelper::ReadList(const std::string& cell, std::string_view type, std::optional<std::vector<T>>& out) {
    out.reset();
    if (cell.empty()) return true;
    std::vector<T> v;
    if (!FromCellJson(FormatList(cell, type), v, cell, type, {}, {})) return false;
    out = std::move(v);
    return true;
}

template <class T>
bool ConfigHelper::ReadObj(const std::string& cell, std::string_view fields, std::string_view types,
                           std::optional<T>& out) {
    out.reset();
    if (cell.empty()) return true;
    T v{};
    if (!FromCellJson(FormatObj(cell, fields, types), v, cell, {}, fields, types)) return false;
    out = std::move(v);
    return true;
}

template <class T>
bool ConfigHelper::ReadMap(const std::string& cell, std::string_view fields, std::string_view types,
                           std::optional<std::vector<T>>& out) {
    out.reset();
    if (cell.empty()) return true;
    std::vector<T> v;
    if (!FromCellJson(FormatMap(cell, fields, types), v, cell, {}, fields, types)) return false;
    out = std::move(v);
    return true;
}

}  // namespace BaseLib
