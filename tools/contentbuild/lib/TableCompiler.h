// Compiles a table source to its byte file, driven by the table's schema. Every cell is checked as
// it is written: a number out of its type's range, text that is not UTF-8 or too long, a list cell
// whose JSON form the client would reject or that holds a value of the wrong type, a repeated ID,
// an unknown column. Each problem names the table, the row and the column; any error fails the
// table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/contentbuild/lib/BuildReport.h"
#include "tools/contentbuild/lib/TableSchema.h"
#include "tools/contentbuild/lib/TableSource.h"

namespace contentbuild {

class TableCompiler {
public:
    struct Table {
        std::string name;
        std::vector<uint8_t> bytes;
    };

    // A table's schema with its source rows.
    struct TableData {
        TableSchema schema;
        TableSource source;
    };
    using TableSet = std::vector<TableData>;  // by table name

    static std::optional<std::vector<uint8_t>> Compile(const TableSchema& schema, const TableSource& source,
                                                       BuildReport& report);
    // Every schema of `tablesDir`/schema/*.json with its source `tablesDir`/<Name>.json or .csv,
    // by table name. A schema without a source, a source without a schema, or both a JSON and a
    // CSV source are errors.
    // The folder holds the game's data set when it has a "Global" table: the compiled set must then
    // also pass the game's content checks (GameDataChecks).
    static std::optional<std::vector<Table>> CompileFolder(const std::filesystem::path& tablesDir, BuildReport& report);
    // The two halves of CompileFolder: reading every schema with its source, and compiling them
    // (then, for the game's data set, the content checks).
    static std::optional<TableSet> LoadFolder(const std::filesystem::path& tablesDir, BuildReport& report);
    static std::optional<std::vector<Table>> CompileSet(const TableSet& tables, BuildReport& report);

    // Checks a cell of the cell notation the way the client reads it (ConfigHelper and the JSON
    // reader). `error` gets the problem; `warning` a problem the client only logs (an empty value
    // inside an object).
    static bool CheckListCell(const std::string& cell, const std::string& element, std::string& error);
    static bool CheckObjCell(const std::string& cell, const std::string& fields, const std::string& types,
                             std::string& error, std::string& warning);
    static bool CheckMapCell(const std::string& cell, const std::string& fields, const std::string& types,
                             std::string& error, std::string& warning);
};

}  // namespace contentbuild
