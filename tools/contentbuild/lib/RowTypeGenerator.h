// Writes the client's row types of the tables (one C++ header per table) from the table schemas,
// so that a table's columns are written once, in content/tables/schema/<Table>.json, for both the
// content build and the client. The build runs it (tools/contentbuild/rowtypes.cpp) into the build
// tree, at the include paths the code uses.
//
// A manifest, kept beside the code that includes the row types, says what a schema does not:
//
//   {"namespace": "Hotfix", "folder": "Hotfix/Config/Def",
//    "classes": {"RewardClass": "Hotfix/Config/Def/RewardClass.h"},
//    "rows": {
//      "Chapter": {"about": "One chapter.", "columns": {"Reward": {"class": "RewardClass"}}},
//      "Buff":    {"columns": {"Type": {"note": "a BuffType value"}}},
//      "Lang_CN": {"row": "LangDef", "about": "The simplified Chinese texts."}}}
//
// Each row is <folder>/<Table>Def.h: struct <Table>Def in the namespace, with the columns as members
// in file order (numbers start at 0, flags at false; a list column is an optional vector, an obj
// column an optional record, a map column an optional vector of records, unset for an empty cell),
// a nested record <Column>Class for each obj / map column, read from its cell's JSON by name, unless
// the manifest names a shared record ("class", one of "classes", with its header) for that column,
// the columns' reader Fields (BaseLib::ConfigRowReader and the tests' layout readers walk it) and
// Parse. "about" follows the table's name in the header's first line, "note" follows a member.
// Tables whose rows name the same "row" share one struct, <folder>/<row>.h, written from the first
// of them; each keeps its header <Table>Def.h, which names that struct <Table>Def. They must have the
// same columns and the same column options.
//
// Refused, with each problem in the report naming the schema file (or the manifest) and the field:
// a column type the client has no reader for (only int, float, bool, string, list, obj and map are
// read), a name that is not a C++ identifier or that is a keyword or a member the row type has
// itself, a nested record named like a column or a member named like its record, a repeated member
// of a record, a shared record that a nested record of the same row would hide, and a manifest
// that names a column, a key or a class it does not know.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/contentbuild/lib/BuildReport.h"

namespace contentbuild {

class RowTypeGenerator {
public:
    struct File {
        std::string path;  // relative to the output folder, "/"-separated
        std::string text;
    };

    // Every header of the manifest's rows, from the schemas <schemaDir>/<Table>.json; nullopt when
    // anything is refused (all problems are in `report`).
    static std::optional<std::vector<File>> Generate(const std::filesystem::path& manifest,
                                                     const std::filesystem::path& schemaDir, BuildReport& report);
    // Writes each file under `root`, only where its text changed, so that what includes an unchanged
    // row type is not built again. False (in `report`) when a file cannot be written.
    static bool Write(const std::vector<File>& files, const std::filesystem::path& root, BuildReport& report);
};

}  // namespace contentbuild
