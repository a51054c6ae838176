/*
 * Turns a manifest and the table schemas it names into C++ header texts, then puts those texts on
 * disk. Generate parses the manifest, loads one schema per row entry and has a RowWriter check it;
 * texts are composed only once that whole pass has succeeded. Problems are collected in the report
 * while an ok flag stays false, so one run shows as many of them as possible. Rows that share a
 * struct are compared with the first of their group before the result is returned. Write is a
 * separate step that takes the finished texts and also clears out stale headers.
 */
#include "tools/contentbuild/lib/RowTypeGenerator.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tools/contentbuild/lib/TableSchema.h"

namespace contentbuild {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// C++ keywords, which no member may be named.
const std::set<std::string_view> kKeywords = {
    "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
    "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
    "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
    "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
    "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
    "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
    "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
    "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
    "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
    "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
    "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
    "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
    "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
    "xor_eq"};

// The members every row type has besides its columns.
const std::set<std::string_view> kRowMembers = {"Fields", "Parse"};

// Accepts ASCII-style names such as "_a1" and refuses "", "1a", "a-b" and keywords such as
// "class". The casts to unsigned char are needed because isalpha and isalnum are undefined for
// negative char values, which bytes of UTF-8 text can have.
bool IsIdentifier(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return !kKeywords.count(s);
}

// Splits without trimming. "a,b" gives two parts, "a,,b" keeps an empty middle part, while ""
// gives none and "a,b," drops the empty end, because getline reports no further part once the
// stream is exhausted.
std::vector<std::string> SplitComma(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string part; std::getline(ss, part, ',');) out.push_back(part);
    return out;
}

// The member type of a list element or an obj / map field ("int", "float", "string", "bool").
std::string CellType(const std::string& t) {
    // The result is pasted into the generated source as a type, so a new cell type needs a branch
    // here; anything unlisted falls through to std::string.
    if (t == "int") return "int32_t";
    if (t == "float") return "float";
    if (t == "bool") return "bool";
    return "std::string";
}

// What the manifest adds to one column. An empty sharedClass means the column gets its own nested
// record, and an empty note means no trailing comment.
struct ColumnOptions {
    std::string sharedClass;
    std::string note;
};

// One entry of the manifest's "rows". RowWriter and Generate keep references and pointers to
// these, so the vector holding them must not change after parsing.
struct RowEntry {
    std::string table;
    std::string about;
    std::string row;  // the shared struct, or empty
    // The raw "columns" object, kept beside the parsed form so that tables sharing a struct can be
    // compared in one step. It starts as an empty object, so an entry without "columns" equals one
    // with "columns": {}.
    json columnsJson = json::object();
    std::map<std::string, ColumnOptions> columns;
};

// The parsed manifest. ParseManifest returns it only if no check failed, so later code can rely on
// the identifiers, the folder and the class references in it.
struct Manifest {
    std::string label;
    std::string fileName;
    std::string ns;
    std::string folder;
    std::map<std::string, std::string> classes;  // shared record -> header
    std::vector<RowEntry> rows;                  // by table name
};

// Reads the bytes unchanged, since binary mode does no newline translation; Write depends on that
// for its exact comparison. An empty file gives an empty string, not nullopt: inserting an empty
// buffer marks ss as failed, but str() still returns its content.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Expects an object and reports each unknown key instead of stopping at the first, so a misspelt
// option such as "clas" is refused rather than silently ignored.
bool OnlyKeys(const json& o, std::initializer_list<std::string_view> keys, const std::string& where,
              BuildReport& report) {
    bool ok = true;
    for (const auto& [k, v] : o.items())
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) {
            report.Error(fmt::format("{}: unknown key \"{}\"", where, k));
            ok = false;
        }
    return ok;
}

// Goes on after most errors to gather more of them, and returns early only where nothing useful is
// left to check: an unreadable file, text that is not a JSON object, or no rows.
std::optional<Manifest> ParseManifest(const fs::path& file, BuildReport& report) {
    Manifest m;
    m.label = file.string();
    m.fileName = file.filename().string();
    auto text = ReadText(file);
    if (!text) {
        report.Error(fmt::format("row types {}: cannot be read", m.label));
        return std::nullopt;
    }
    // With the last argument false, a syntax error yields a discarded value instead of an
    // exception, so malformed text goes through the report like the other problems.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        report.Error(fmt::format("row types {}: not a JSON object", m.label));
        return std::nullopt;
    }
    bool ok = OnlyKeys(j, {"namespace", "folder", "classes", "rows"}, "row types " + m.label, report);
    // A missing key and a value that is not a string both come back as "". Where the difference
    // matters, the callers below also ask contains: "row": 5 reads as "", fails IsIdentifier and
    // is reported, while an absent "row" is accepted.
    auto textOf = [&](const json& o, const char* key) {
        auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    m.ns = textOf(j, "namespace");
    m.folder = textOf(j, "folder");
    if (!IsIdentifier(m.ns)) {
        report.Error(fmt::format("row types {}: \"namespace\" must be a C++ identifier", m.label));
        ok = false;
    }
    // The folder serves both as the output path under the root and as the include path written
    // into alias headers, so it has to be relative and free of dot segments. "Hotfix/Config/Def"
    // passes; "/Hotfix" and "Hotfix/../Def" do not.
    const fs::path folder(m.folder);
    if (m.folder.empty() || folder.is_absolute() ||
        std::any_of(folder.begin(), folder.end(), [](const fs::path& p) { return p == ".." || p == "."; })) {
        report.Error(fmt::format("row types {}: \"folder\" must be a relative include folder", m.label));
        ok = false;
    }
    // Read before the rows, because the column checks below look class names up in m.classes. A
    // class entry refused here is therefore also reported as unknown at each column that uses it.
    if (j.contains("classes")) {
        if (!j["classes"].is_object()) {
            report.Error(fmt::format("row types {}: \"classes\" must map a record name to its header", m.label));
            ok = false;
        } else {
            for (const auto& [name, header] : j["classes"].items()) {
                if (!IsIdentifier(name) || !header.is_string() || header.get<std::string>().empty()) {
                    report.Error(
                        fmt::format("row types {}, class \"{}\": needs an identifier and a header", m.label, name));
                    ok = false;
                    continue;
                }
                m.classes[name] = header.get<std::string>();
            }
        }
    }
    if (!j.contains("rows") || !j["rows"].is_object() || j["rows"].empty()) {
        report.Error(fmt::format("row types {}: no \"rows\"", m.label));
        return std::nullopt;
    }
    // The JSON library keeps object keys sorted, so the rows come in table name order whatever
    // their order in the manifest. This makes the output order stable and decides which table is
    // the first of a shared row.
    for (const auto& [table, entry] : j["rows"].items()) {
        const std::string where = fmt::format("row types {}, row \"{}\"", m.label, table);
        if (!entry.is_object()) {
            report.Error(where + ": not an object");
            ok = false;
            continue;
        }
        // OnlyKeys stands on the left of && so that it still runs, and reports, when ok is already
        // false.
        ok = OnlyKeys(entry, {"about", "row", "columns"}, where, report) && ok;
        RowEntry r;
        r.table = table;
        r.about = textOf(entry, "about");
        r.row = textOf(entry, "row");
        if (!IsIdentifier(table) || (entry.contains("row") && !IsIdentifier(r.row))) {
            report.Error(where + ": the table and its \"row\" must be C++ identifiers");
            ok = false;
        }
        if (entry.contains("columns")) {
            if (!entry["columns"].is_object()) {
                report.Error(where + ": \"columns\" must be an object");
                ok = false;
                continue;
            }
            // Copied whole before the options are taken apart, so the later comparison sees notes
            // and classes alike.
            r.columnsJson = entry["columns"];
            for (const auto& [column, options] : entry["columns"].items()) {
                const std::string at = fmt::format("{}, column \"{}\"", where, column);
                if (!options.is_object()) {
                    report.Error(at + ": not an object");
                    ok = false;
                    continue;
                }
                ok = OnlyKeys(options, {"class", "note"}, at, report) && ok;
                ColumnOptions o{textOf(options, "class"), textOf(options, "note")};
                // A "class" that is not a string arrives as "" and is caught here too, since the
                // keys of m.classes are identifiers and so never empty. This check is what lets
                // Text call classes.at without a lookup failure.
                if (options.contains("class") && !m.classes.count(o.sharedClass)) {
                    report.Error(fmt::format("{}: the class \"{}\" is not one of \"classes\"", at, o.sharedClass));
                    ok = false;
                }
                r.columns[column] = o;
            }
        }
        m.rows.push_back(std::move(r));
    }
    if (!ok) return std::nullopt;
    return m;
}

// One row type's text, from its schema and its entry of the manifest.
class RowWriter {
public:
    // Keeps references to the manifest, entry and schema, which must outlive the writer; only the
    // label is its own copy. Check must have succeeded for the same inputs before Text or
    // AliasText is called.
    RowWriter(const Manifest& m, const RowEntry& entry, const TableSchema& schema, std::string label)
        : m_manifest(m), m_entry(entry), m_schema(schema), m_label(std::move(label)) {}

    // False (in `report`) for what the row type cannot express.
    bool Check(BuildReport& report) {
        // Cleared by any problem below while the checks carry on, so that one call reports them
        // together.
        bool ok = true;
        std::set<std::string> columns;
        for (const auto& f : m_schema.fields) columns.insert(f.name);
        // Catches manifest options for a column that the schema does not have, for instance after
        // a column was renamed in the schema alone.
        for (const auto& [name, options] : m_entry.columns)
            if (!columns.count(name)) {
                report.Error(fmt::format("row types {}, row \"{}\": the column \"{}\" is not in {}", m_manifest.label,
                                         m_entry.table, name, m_label));
                ok = false;
            }
        // The nested records this struct will declare. It is filled completely by the loop over
        // the fields before the last loop uses it, because a shared class can clash with the
        // record of a later column.
        std::set<std::string> nestedNames;
        for (size_t i = 0; i < m_schema.fields.size(); ++i) {
            const auto& f = m_schema.fields[i];
            // Fields are counted from 1 in messages, so index 0 is shown as field 1.
            const std::string where = fmt::format("schema {}, field {} ({})", m_label, i + 1, f.name);
            if (!IsIdentifier(f.name) || kRowMembers.count(f.name)) {
                report.Error(where +
                             ": the name is not a C++ identifier, or is a keyword or a member of every row type");
                ok = false;
            }
            // Obj and map columns carry records and need the further checks below; the other
            // readable types map straight to a member.
            const bool compound = f.type == FieldType::Obj || f.type == FieldType::Map;
            if (!compound && f.type != FieldType::Int && f.type != FieldType::Float && f.type != FieldType::Bool &&
                f.type != FieldType::String && f.type != FieldType::List) {
                report.Error(
                    where +
                    ": the client has no reader for this type (int, float, bool, string, list, obj and map are read)");
                ok = false;
            }
            if (!compound) continue;
            const ColumnOptions* options = Options(f.name);
            // A shared record is declared in its own header, so its member names are not checked
            // here and no nested struct is made for it.
            if (options && !options->sharedClass.empty()) continue;
            const std::string record = f.name + "Class";
            nestedNames.insert(record);
            // With an obj column Reward and another column named RewardClass, the struct would
            // hold a nested type and a data member of the same name, and the member would hide the
            // type.
            if (columns.count(record)) {
                report.Error(fmt::format("{}: its record {} is named like a column", where, record));
                ok = false;
            }
            std::set<std::string> members;
            for (const auto& n : SplitComma(f.fields)) {
                // insert(n).second is false when the name was already there, which is how a repeat
                // is found: "Id,Num,Id" is reported at the second Id. A member cannot be named
                // like its record either, because a class with a constructor may not have a data
                // member of its own name.
                if (!IsIdentifier(n) || n == record || !members.insert(n).second) {
                    report.Error(
                        fmt::format("{}: the member \"{}\" of {} is not a C++ identifier, is a keyword, is named "
                                    "like its record or comes twice",
                                    where, n, record));
                    ok = false;
                }
            }
        }
        for (const auto& [name, options] : m_entry.columns) {
            // Names missing from the schema were reported by the first loop. Skipping them here
            // also guarantees that Field finds the column, so its result can be dereferenced
            // without a null check.
            if (options.sharedClass.empty() || !columns.count(name)) continue;
            const auto* f = Field(name);
            if (f->type != FieldType::Obj && f->type != FieldType::Map) {
                report.Error(
                    fmt::format("row types {}, row \"{}\", column \"{}\": a class is for obj and map columns only",
                                m_manifest.label, m_entry.table, name));
                ok = false;
            } else if (nestedNames.count(options.sharedClass)) {
                report.Error(
                    fmt::format("row types {}, row \"{}\", column \"{}\": the shared {} is hidden by the nested "
                                "record of the same name in that row",
                                m_manifest.label, m_entry.table, name, options.sharedClass));
                ok = false;
            }
        }
        return ok;
    }

    // The header of the struct `name`; `tables` are those that read their rows into it.
    std::string Text(const std::string& name, const std::vector<std::string>& tables) const {
        // The text is a function of the schema, the manifest and the table names alone, with no
        // time or machine detail in it, so an unchanged input gives equal text and Write leaves
        // the file untouched.
        std::string out;
        if (tables.size() == 1) {
            out += fmt::format("// Row of the table \"{}\".{}\n", tables[0],
                               m_entry.about.empty() ? "" : " " + m_entry.about);
        } else {
            // Builds the list as prose: two tables give "A" and "B", three give "A", "B" and "C".
            // The "about" text is left out in this branch because it describes a single table.
            std::string list;
            for (size_t i = 0; i < tables.size(); ++i)
                list += (i == 0 ? "" : i + 1 == tables.size() ? " and " : ", ") + fmt::format("\"{}\"", tables[i]);
            out += fmt::format("// Row of the tables {}, which have the same columns.\n", list);
        }
        out += "// Columns in file order; a compound column with an empty cell stays unset.\n";
        out += MadeBy(tables);
        out += "#pragma once\n\n"
               "#include <cstdint>\n#include <optional>\n#include <span>\n#include <string>\n#include <vector>\n\n";
        // A set, so that two columns using the same shared record lead to one include, and the
        // includes come out in sorted order.
        std::set<std::string> headers;
        bool nested = false;
        for (const auto& f : m_schema.fields) {
            if (f.type != FieldType::Obj && f.type != FieldType::Map) continue;
            const ColumnOptions* o = Options(f.name);
            if (o && !o->sharedClass.empty())
                headers.insert(m_manifest.classes.at(o->sharedClass));
            else
                nested = true;
        }
        // Only nested records use the JSON macro in this header, so a row without them does not
        // pull in the large JSON header.
        if (nested) out += "#include <nlohmann/json.hpp>\n\n";
        out += "#include \"BaseLib/ConfigHelper/ConfigRowReader.h\"\n";
        for (const auto& h : headers) out += fmt::format("#include \"{}\"\n", h);
        // Doubled braces in these format strings stand for one literal brace in the output.
        out += fmt::format("\nnamespace {} {{\n\nstruct {} {{\n", m_manifest.ns, name);
        if (nested) {
            out +=
                "    // Nested records start with zeros and empty texts; the JSON reader fills them by name. Their\n"
                "    // constructors (not member initialisers) keep them default-constructible while this record is\n"
                "    // being defined, where its optional members ask.\n";
            // Nested records come before the members, since the members name them as types.
            // NestedRecord returns an empty string for columns that need none, so no filter is
            // required here.
            for (const auto& f : m_schema.fields) out += NestedRecord(f);
            out += "\n";
        }
        // This loop and the ReaderCall loop below walk the same list in the same order, which
        // keeps the declared members and the calls in Fields in step with the file's columns.
        for (const auto& f : m_schema.fields) out += Member(f);
        out +=
            "\n    // The columns in file order, for the table reader and for the layout check of the tests.\n"
            "    template <class Reader>\n    void Fields(Reader& r) {\n";
        for (const auto& f : m_schema.fields) out += ReaderCall(f);
        out += "    }\n    bool Parse(std::span<const uint8_t> bytes, int32_t& byteIndex);\n};\n\n";
        out +=
            "// Defined once the record is complete, so that its nested records are complete types for the JSON "
            "reader.\n";
        // Written outside the struct and marked inline, so that the header can be included by
        // several source files without duplicate definitions.
        out += fmt::format("inline bool {}::Parse(std::span<const uint8_t> bytes, int32_t& byteIndex) {{\n", name);
        out += "    return BaseLib::ConfigRowReader::ParseRow(*this, bytes, byteIndex);\n}\n\n";
        out += fmt::format("}}  // namespace {}\n", m_manifest.ns);
        return out;
    }

    // The header of a table whose rows are the shared struct `row`.
    std::string AliasText(const std::string& row) const {
        // Makes only a type alias. Table Lang_CN with the row LangDef includes LangDef.h and
        // declares using Lang_CNDef = LangDef, so code can name the row type by its table.
        std::string out = fmt::format("// Row of the table \"{}\".{}\n", m_entry.table,
                                      m_entry.about.empty() ? "" : " " + m_entry.about);
        out += fmt::format("// Its columns are those of the tables that share the row type {}.\n", row);
        out += MadeBy({m_entry.table});
        out += fmt::format(
            "#pragma once\n\n#include \"{}/{}.h\"\n\nnamespace {} {{\n\nusing {}Def = {};\n\n}}  // namespace {}\n",
            m_manifest.folder, row, m_manifest.ns, m_entry.table, row, m_manifest.ns);
        return out;
    }

private:
    // Names the exact schema when one table is concerned, and only speaks of the schemas in
    // general when several share the struct.
    std::string MadeBy(const std::vector<std::string>& tables) const {
        const std::string schemas = tables.size() == 1 ? "content/tables/schema/" + tables[0] + ".json"
                                                       : std::string("the schemas of these tables");
        return fmt::format("// Made by the build from {} and {}; edit those, not this.\n", schemas,
                           m_manifest.fileName);
    }
    // Returns null for a column without manifest options, which is a normal case, so callers test
    // the pointer first.
    const ColumnOptions* Options(const std::string& column) const {
        auto it = m_entry.columns.find(column);
        return it == m_entry.columns.end() ? nullptr : &it->second;
    }
    // Linear search by name; null when the schema has no such column.
    const TableSchema::Field* Field(const std::string& name) const {
        for (const auto& f : m_schema.fields)
            if (f.name == name) return &f;
        return nullptr;
    }
    // Must form the same name as NestedRecord and Check do. If the "Class" suffix changed in one
    // place only, members would refer to a type that is not declared.
    std::string RecordType(const TableSchema::Field& f) const {
        const ColumnOptions* o = Options(f.name);
        return o && !o->sharedClass.empty() ? o->sharedClass : f.name + "Class";
    }
    // For a column Reward with fields "Id,Name" and types "int,string" this writes struct
    // RewardClass with int32_t Id and std::string Name, the constructor RewardClass() : Id(0) {},
    // and the JSON macro with RewardClass, Id, Name.
    std::string NestedRecord(const TableSchema::Field& f) const {
        if (f.type != FieldType::Obj && f.type != FieldType::Map) return {};
        const ColumnOptions* o = Options(f.name);
        if (o && !o->sharedClass.empty()) return {};
        const std::string record = f.name + "Class";
        const auto names = SplitComma(f.fields);
        // Names and types are paired by position, so types needs at least as many parts as names.
        const auto types = SplitComma(f.types);
        std::string out = fmt::format("    struct {} {{\n", record);
        std::string inits;
        for (size_t i = 0; i < names.size(); ++i) {
            out += fmt::format("        {} {};\n", CellType(types[i]), names[i]);
            // Strings start empty by themselves and are left out of the initialiser list. A record
            // of strings only therefore gets no constructor at all, since inits stays empty.
            if (types[i] != "string")
                inits +=
                    fmt::format("{}{}({})", inits.empty() ? "" : ", ", names[i], types[i] == "bool" ? "false" : "0");
        }
        if (!inits.empty()) out += fmt::format("        {}() : {} {{}}\n", record, inits);
        std::string list;
        // Each name brings its own leading comma, because the list follows the record name in the
        // macro's arguments.
        for (const auto& n : names) list += ", " + n;
        out += fmt::format("        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT({}{})\n    }};\n", record, list);
        return out;
    }
    // Scalars become plain members with a start value, while list, obj and map columns become
    // optionals so that an unset cell can be told from an empty one.
    std::string Member(const TableSchema::Field& f) const {
        std::string decl;
        switch (f.type) {
            case FieldType::Int: decl = fmt::format("int32_t {} = 0;", f.name); break;
            case FieldType::Float: decl = fmt::format("float {} = 0;", f.name); break;
            case FieldType::Bool: decl = fmt::format("bool {} = false;", f.name); break;
            case FieldType::String: decl = fmt::format("std::string {};", f.name); break;
            case FieldType::List:
                decl = fmt::format("std::optional<std::vector<{}>> {};", CellType(f.element), f.name);
                break;
            case FieldType::Obj: decl = fmt::format("std::optional<{}> {};", RecordType(f), f.name); break;
            // Stands for Map: Check has already refused the types that are not handled in this
            // switch.
            default: decl = fmt::format("std::optional<std::vector<{}>> {};", RecordType(f), f.name); break;
        }
        const ColumnOptions* o = Options(f.name);
        if (o && !o->note.empty()) decl += "  // " + o->note;
        return "    " + decl + "\n";
    }
    // The column name appears twice in a call, once quoted as text and once as the member, as in
    // r.Int("Id", Id). Lists also pass their element type, and obj and map columns pass their
    // field names and types as the schema gives them.
    static std::string ReaderCall(const TableSchema::Field& f) {
        switch (f.type) {
            case FieldType::Int: return fmt::format("        r.Int(\"{0}\", {0});\n", f.name);
            case FieldType::Float: return fmt::format("        r.Float(\"{0}\", {0});\n", f.name);
            case FieldType::Bool: return fmt::format("        r.Bool(\"{0}\", {0});\n", f.name);
            case FieldType::String: return fmt::format("        r.String(\"{0}\", {0});\n", f.name);
            case FieldType::List: return fmt::format("        r.List(\"{0}\", \"{1}\", {0});\n", f.name, f.element);
            case FieldType::Obj:
                return fmt::format("        r.Obj(\"{0}\", \"{1}\", \"{2}\", {0});\n", f.name, f.fields, f.types);
            default: return fmt::format("        r.Map(\"{0}\", \"{1}\", \"{2}\", {0});\n", f.name, f.fields, f.types);
        }
    }

    const Manifest& m_manifest;
    const RowEntry& m_entry;
    const TableSchema& m_schema;
    // The schema's path, used in the messages of Check.
    std::string m_label;
};

// Compares the columns by position, so the same columns in another order do not match. On a false
// result, differs is the index of the first mismatch; with 3 columns against 4 that agree so far,
// it is 3. After a true result its value has no meaning.
bool SameColumns(const TableSchema& a, const TableSchema& b, size_t& differs) {
    for (size_t i = 0; i < std::max(a.fields.size(), b.fields.size()); ++i) {
        differs = i;
        // Running to the longer size makes a missing or extra last column count as a difference,
        // and this test must come before the two lookups below.
        if (i >= a.fields.size() || i >= b.fields.size()) return false;
        const auto& x = a.fields[i];
        const auto& y = b.fields[i];
        if (x.name != y.name || x.type != y.type || x.element != y.element || x.fields != y.fields ||
            x.types != y.types)
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<RowTypeGenerator::File>> RowTypeGenerator::Generate(const fs::path& manifestFile,
                                                                              const fs::path& schemaDir,
                                                                              BuildReport& report) {
    auto manifest = ParseManifest(manifestFile, report);
    if (!manifest) return std::nullopt;
    // Keeps a parsed schema together with its entry between the two passes. The entry pointer
    // refers into manifest->rows, which stays unchanged for the rest of the function.
    struct Loaded {
        const RowEntry* entry;
        TableSchema schema;
        std::string label;
    };
    std::vector<Loaded> loaded;
    bool ok = true;
    for (const RowEntry& entry : manifest->rows) {
        const fs::path file = schemaDir / (entry.table + ".json");
        const std::string label = file.string();
        auto text = ReadText(file);
        if (!text) {
            report.Error(fmt::format("row types {}, row \"{}\": no schema {}", manifest->label, entry.table, label));
            ok = false;
            continue;
        }
        // Parse gets the report itself, so a failure needs no further message here.
        auto schema = TableSchema::Parse(*text, label, report);
        if (!schema) {
            ok = false;
            continue;
        }
        // The file is found by the table's name, so a schema copied to a new file without changing
        // the name inside is caught here.
        if (schema->name != entry.table) {
            report.Error(
                fmt::format("schema {}: names the table \"{}\", not \"{}\"", label, schema->name, entry.table));
            ok = false;
            continue;
        }
        RowWriter writer(*manifest, entry, *schema, label);
        // Check is on the left so that it also runs for the rows after a failed one.
        ok = writer.Check(report) && ok;
        // Moves the schema that the writer above refers to, so that writer must not be used from
        // here on; the second pass makes a new one over the stored schema. An entry that failed
        // Check is stored too, but the return below comes before any use of it.
        loaded.push_back({&entry, std::move(*schema), label});
    }
    if (!ok) return std::nullopt;

    std::vector<File> files;
    // Points into loaded, which is no longer added to, so the addresses stay valid. As loaded
    // follows the manifest's order, front() is the table whose name sorts first.
    std::map<std::string, std::vector<const Loaded*>> shared;  // row -> its tables, in table order
    for (const Loaded& l : loaded) {
        RowWriter writer(*manifest, *l.entry, l.schema, l.label);
        const std::string header = manifest->folder + "/" + l.entry->table + "Def.h";
        if (l.entry->row.empty()) {
            // A table without "row" gets its full struct here; the other branch writes the alias
            // and leaves the struct to the loop over shared.
            files.push_back({header, writer.Text(l.entry->table + "Def", {l.entry->table})});
        } else {
            files.push_back({header, writer.AliasText(l.entry->row)});
            shared[l.entry->row].push_back(&l);
        }
    }
    for (const auto& [row, tables] : shared) {
        const Loaded& first = *tables.front();
        std::vector<std::string> names;
        for (const Loaded* t : tables) {
            names.push_back(t->entry->table);
            size_t i = 0;
            // The first table is also compared with itself, which passes, so the loop needs no
            // special case and still collects its name.
            if (!SameColumns(first.schema, t->schema, i)) {
                const auto& fields = t->schema.fields;
                report.Error(fmt::format("schema {}, field {} ({}): not as in {}, whose row type {} it shares",
                                         t->label, i + 1, i < fields.size() ? fields[i].name : std::string("none"),
                                         first.label, row));
                ok = false;
            } else if (t->entry->columnsJson != first.entry->columnsJson) {
                report.Error(fmt::format(
                    "row types {}, row \"{}\": its \"columns\" are not those of \"{}\", whose row type {} it shares",
                    manifest->label, t->entry->table, first.entry->table, row));
                ok = false;
            }
        }
        RowWriter writer(*manifest, *first.entry, first.schema, first.label);
        // Added even after a mismatch, since the check after the loop then discards the whole
        // result.
        files.push_back({manifest->folder + "/" + row + ".h", writer.Text(row, names)});
    }
    if (!ok) return std::nullopt;
    return files;
}

bool RowTypeGenerator::Write(const std::vector<File>& files, const fs::path& root, BuildReport& report) {
    bool ok = true;
    // Holds the paths that belong to this call, including unchanged files and those that fail to
    // write, so that the clean-up at the end does not remove their existing headers.
    std::set<fs::path> written;
    for (const File& f : files) {
        const fs::path path = root / fs::path(f.path);
        // Normalised because the clean-up compares paths as text: "out/./A.h" and "out/A.h" would
        // otherwise count as two files.
        written.insert(path.lexically_normal());
        // Skipping equal text keeps the file's modification time, which is what build tools look
        // at. A file that does not exist yet gives nullopt and is written.
        if (auto old = ReadText(path); old && *old == f.text) continue;
        std::error_code ec;
        // The error code is not looked at here, because a folder that could not be made shows up
        // as a failure to open the temporary file.
        fs::create_directories(path.parent_path(), ec);
        // Written beside and renamed into place, so that a stopped build never leaves half a header.
        const fs::path temp = path.string() + ".new";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << f.text;
            // Closed before the test, since buffered text may reach the disk only now and a full
            // disk would otherwise go unseen. It also ends the use of the file before the rename.
            out.close();
            if (!out) {
                report.Error(fmt::format("row types: {} cannot be written", temp.string()));
                ok = false;
                continue;
            }
        }
        // On failure the old header, if there was one, stays in place and the loop goes on with
        // the other files.
        fs::rename(temp, path, ec);
        if (ec) {
            report.Error(fmt::format("row types: {} cannot be written: {}", path.string(), ec.message()));
            ok = false;
        }
    }
    // A row type dropped from its manifest goes too, so that nothing includes it unnoticed.
    std::set<fs::path> folders;
    // Only folders that received a file in this call are cleaned, so an empty list removes
    // nothing. In those folders any .h file not in the list is deleted, which means hand-written
    // headers must not be kept there and manifests sharing an output folder must be written in one
    // call.
    for (const auto& p : written) folders.insert(p.parent_path());
    for (const auto& folder : folders) {
        // Passing an error code makes an unreadable folder end the loop at once instead of
        // throwing.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".h" && !written.count(e.path().lexically_normal())) fs::remove(e.path(), ec);
    }
    return ok;
}

}  // namespace contentbuild
