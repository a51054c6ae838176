/*
 * Reads a table's schema from JSON text and vouches for the rules the compiler builds on: known
 * types, unique column names, an int ID in front, and matching name and type lists for objects.
 * Parse stops at once when the outer structure is wrong, but collects problems across the fields,
 * so one run shows them together. A schema is returned just when no problem was found. Default
 * values are carried along unchecked and are judged when a cell needs them.
 */
#include "tools/contentbuild/lib/TableSchema.h"

#include <set>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace contentbuild {

namespace {

// The spellings a schema may use, matched exactly and with case. A new type needs an entry here as
// well as a case in the compiler's WriteCell, and in IsText if it is stored as text.
const std::pair<std::string_view, FieldType> kTypes[] = {
    {"sbyte", FieldType::SByte}, {"byte", FieldType::Byte},     {"bool", FieldType::Bool},
    {"short", FieldType::Short}, {"ushort", FieldType::UShort}, {"int", FieldType::Int},
    {"uint", FieldType::UInt},   {"float", FieldType::Float},   {"long", FieldType::Long},
    {"ulong", FieldType::ULong}, {"double", FieldType::Double}, {"string", FieldType::String},
    {"list", FieldType::List},   {"obj", FieldType::Obj},       {"map", FieldType::Map},
};

// A missing key and a value of another kind both give an empty string, which the checks in Parse
// then refuse, so neither needs a message of its own.
std::string Str(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The types a value inside a list or object may have. They match those TableCompiler tells apart
// in CheckJsonValue, which lets other names through.
bool IsCellType(std::string_view t) { return t == "int" || t == "float" || t == "string" || t == "bool"; }

// Empty pieces are kept: "Id," gives "Id" and "", and an empty text gives one empty piece. Parse
// depends on this to notice a stray comma. The views refer into the argument.
std::vector<std::string_view> SplitComma(std::string_view s) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(',', start);
        out.push_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) return out;
        start = p + 1;
    }
}

}  // namespace

std::optional<TableSchema> TableSchema::Parse(const std::string& text, const std::string& label, BuildReport& report) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        report.Error(fmt::format("schema {}: not a JSON object", label));
        return std::nullopt;
    }
    TableSchema s;
    auto name = j.find("name");
    auto fields = j.find("fields");
    // The type test must come before the get, which throws for a value that is not a string.
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
        report.Error(fmt::format("schema {}: no table \"name\"", label));
        return std::nullopt;
    }
    s.name = name->get<std::string>();
    if (fields == j.end() || !fields->is_array() || fields->empty()) {
        report.Error(fmt::format("schema {}: no \"fields\"", label));
        return std::nullopt;
    }
    bool ok = true;
    std::set<std::string> seen;
    for (size_t i = 0; i < fields->size(); ++i) {
        const auto& f = (*fields)[i];
        std::string where = fmt::format("schema {}, field {}", label, i + 1);
        // contains is asked first because looking up a missing key with [] on a const object is
        // undefined.
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("type") ||
            !f["type"].is_string()) {
            report.Error(where + ": needs a \"name\" and a \"type\"");
            ok = false;
            continue;
        }
        Field field;
        field.name = f["name"].get<std::string>();
        where += " (" + field.name + ")";
        std::string type = f["type"].get<std::string>();
        bool known = false;
        for (const auto& [n, t] : kTypes)
            if (n == type) {
                field.type = t;
                known = true;
            }
        if (!known) {
            report.Error(fmt::format("{}: unknown type \"{}\"", where, type));
            ok = false;
            continue;
        }
        // There is no `continue` here, so the field's list or object settings are still checked
        // and reported in the same run.
        if (field.name.empty() || !seen.insert(field.name).second) {
            report.Error(where + ": the name is empty or used twice");
            ok = false;
        }
        if (field.type == FieldType::List) {
            field.element = Str(f, "element");
            if (!IsCellType(field.element)) {
                report.Error(where + ": a list needs an \"element\" of int, float, string or bool");
                ok = false;
            }
        }
        if (field.type == FieldType::Obj || field.type == FieldType::Map) {
            field.fields = Str(f, "fields");
            field.types = Str(f, "types");
            auto names = SplitComma(field.fields);
            auto types = SplitComma(field.types);
            // The counts alone are not enough: two empty strings would split into one piece each
            // and match. "Id,Num" with "int,int" gives 2 and 2 and passes; with "int" it gives 2
            // and 1 and fails.
            bool good = !field.fields.empty() && names.size() == types.size();
            for (auto n : names) good = good && !n.empty();
            for (auto t : types) good = good && IsCellType(t);
            if (!good) {
                report.Error(where + ": needs \"fields\" and \"types\" of equal count, types int, float, string or bool");
                ok = false;
            }
        }
        // Stored as raw JSON, so a default of the wrong type shows up when a row lacks the column.
        // A null default has the same effect as none.
        if (f.contains("default")) field.defaultValue = f["default"];
        s.fields.push_back(std::move(field));
    }
    // Tested just when the fields had no errors, since a skipped field would move another one to
    // the front and cause a misleading message. Compile treats column 0 as the ID because of this
    // rule.
    if (ok && (s.fields.empty() || s.fields[0].name != "ID" || s.fields[0].type != FieldType::Int)) {
        report.Error(fmt::format("schema {}: the first field must be \"ID\" of type int", label));
        ok = false;
    }
    if (!ok) return std::nullopt;
    return s;
}

}  // namespace contentbuild
