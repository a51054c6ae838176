/*
 * Reads a table's rows from JSON or CSV into one common form, a list of named cells, which the
 * compiler then matches to the schema. Load picks the reader by file extension. JSON cells keep
 * their types, while CSV cells arrive as text or null and are converted when they are compiled.
 * Column names are not compared with the schema here, and the first structural problem ends the
 * reading.
 */
#include "tools/contentbuild/lib/TableSource.h"

#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "tools/contentbuild/lib/CsvReader.h"

namespace contentbuild {

std::optional<TableSource> TableSource::FromJson(const std::string& text, const std::string& table, BuildReport& report) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // An empty array is accepted and gives a table without rows.
    if (j.is_discarded() || !j.is_array()) {
        report.Error(fmt::format("table {}: the source is not a JSON array of rows", table));
        return std::nullopt;
    }
    TableSource src;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_object()) {
            report.Error(fmt::format("table {}, row {}: not a JSON object", table, i + 1));
            return std::nullopt;
        }
        Row row;
        // Rows count from 1 in messages. No line is set, since the parsed JSON does not tell where
        // a row stood.
        row.number = static_cast<int>(i + 1);
        for (auto it = j[i].begin(); it != j[i].end(); ++it) row.cells.emplace_back(it.key(), it.value());
        src.rows.push_back(std::move(row));
    }
    return src;
}

std::optional<TableSource> TableSource::FromCsv(const std::string& text, const std::string& table, BuildReport& report) {
    std::string error;
    auto records = CsvReader::Parse(text, error);
    if (!records) {
        report.Error(fmt::format("table {}: {}", table, error));
        return std::nullopt;
    }
    if (records->empty()) {
        report.Error(fmt::format("table {}: the CSV source has no header row", table));
        return std::nullopt;
    }
    const auto& header = (*records)[0].cells;
    std::set<std::string> seen;
    // A row's cells are matched to columns by name, so a repeated header would let one cell
    // replace another unnoticed.
    for (const auto& h : header) {
        if (h.empty() || !seen.insert(h).second) {
            report.Error(fmt::format("table {}, line {}: column name \"{}\" is empty or repeated", table,
                                     (*records)[0].line, h));
            return std::nullopt;
        }
    }
    TableSource src;
    // Record 0 is the header, so the index of a record is also its row number counted from 1.
    for (size_t r = 1; r < records->size(); ++r) {
        const auto& rec = (*records)[r];
        Row row;
        row.number = static_cast<int>(r);
        row.line = rec.line;
        // More cells than columns is an error, as the extra ones have no name. Shorter rows are
        // accepted: with 3 columns and 2 cells, the third column is simply absent and takes its
        // default.
        if (rec.cells.size() > header.size()) {
            report.Error(fmt::format("table {}, row {} (line {}): {} cells for {} columns", table, row.number, rec.line,
                                     rec.cells.size(), header.size()));
            return std::nullopt;
        }
        // An empty CSV cell becomes null and so takes the column's default. Where a text column
        // has a non-empty default, a CSV row therefore cannot ask for an empty text.
        for (size_t c = 0; c < rec.cells.size(); ++c)
            row.cells.emplace_back(header[c], rec.cells[c].empty() ? nlohmann::json() : nlohmann::json(rec.cells[c]));
        src.rows.push_back(std::move(row));
    }
    return src;
}

std::optional<TableSource> TableSource::Load(const std::filesystem::path& file, const std::string& table,
                                             BuildReport& report) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report.Error(fmt::format("table {}: cannot read {}", table, file.string()));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string ext = file.extension().string();
    // The extension is compared with case, so ".JSON" ends in the error below.
    if (ext == ".json") return FromJson(ss.str(), table, report);
    if (ext == ".csv") return FromCsv(ss.str(), table, report);
    report.Error(fmt::format("table {}: {} is neither .json nor .csv", table, file.string()));
    return std::nullopt;
}

}  // namespace contentbuild
