// The readable source of one table: content/tables/<Name>.json (an array of row objects keyed by
// column name) or content/tables/<Name>.csv (a header row of column names, then one row a line).
// CSV cells are texts; JSON cells may be numbers, booleans or texts. An empty CSV cell or a JSON
// null counts as a missing cell.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/contentbuild/lib/BuildReport.h"

namespace contentbuild {

class TableSource {
public:
    struct Row {
        int number = 0;  // data row, from 1
        int line = 0;    // CSV line, 0 for JSON
        std::vector<std::pair<std::string, nlohmann::json>> cells;
    };
    std::vector<Row> rows;

    static std::optional<TableSource> FromJson(const std::string& text, const std::string& table, BuildReport& report);
    static std::optional<TableSource> FromCsv(const std::string& text, const std::string& table, BuildReport& report);
    // By the file's extension (.json or .csv).
    static std::optional<TableSource> Load(const std::filesystem::path& file, const std::string& table,
                                           BuildReport& report);
};

}  // namespace contentbuild
