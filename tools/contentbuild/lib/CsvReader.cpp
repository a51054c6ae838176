/*
 * Turns CSV text into records in a single pass over the bytes. The cell being read collects in one
 * string; a comma moves it into the current record, and a line end or the end of the text closes
 * that record. A malformed quote stops the pass at once, so a caller gets either all the records
 * or none.
 */
#include "tools/contentbuild/lib/CsvReader.h"

namespace contentbuild {

std::optional<std::vector<CsvReader::Record>> CsvReader::Parse(std::string_view text, std::string& error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<Record> records;
    Record rec;
    std::string cell;
    int line = 1;
    rec.line = 1;
    bool inRecord = false;  // something (even an empty cell before a comma) was read on this record
    size_t i = 0;
    auto endRecord = [&]() {
        rec.cells.push_back(std::move(cell));
        cell.clear();
        records.push_back(std::move(rec));
        rec = Record{};
        inRecord = false;
    };
    while (i < text.size()) {
        char c = text[i];
        // A quote opens a quoted cell only where a cell begins; later in a cell it is plain text,
        // so ab"c keeps its quote.
        if (c == '"' && cell.empty() && (!inRecord || (i > 0 && text[i - 1] == ','))) {
            int startLine = line;
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    error = "line " + std::to_string(startLine) + ": a quoted cell is not closed";
                    return std::nullopt;
                }
                char q = text[i++];
                if (q == '"') {
                    if (i < text.size() && text[i] == '"') {
                        cell += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                if (q == '\n') ++line;
                cell += q;
            }
            inRecord = true;
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                error = "line " + std::to_string(line) + ": text after a closing quote";
                return std::nullopt;
            }
            continue;
        }
        if (c == ',') {
            rec.cells.push_back(std::move(cell));
            cell.clear();
            inRecord = true;
            ++i;
            continue;
        }
        // Dropping the first half of the pair leaves the "\n" to end the record, so the two count
        // as one line. A lone "\r" ends the record below.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r') {
            // A blank line makes no record but still counts towards the line numbers.
            if (inRecord || !cell.empty()) endRecord();
            ++line;
            rec.line = line;
            ++i;
            continue;
        }
        if (!inRecord && cell.empty()) rec.line = line;
        cell += c;
        inRecord = true;
        ++i;
    }
    if (inRecord || !cell.empty()) endRecord();
    return records;
}

}  // namespace contentbuild
