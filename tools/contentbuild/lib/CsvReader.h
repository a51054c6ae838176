// Reads CSV text (RFC 4180): ","-separated cells, cells in double quotes may hold commas, line
// breaks and doubled quotes; "\n" or "\r\n" line ends; a leading byte-order mark is skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace contentbuild {

class CsvReader {
public:
    struct Record {
        int line = 0;  // line on which the record starts, from 1
        std::vector<std::string> cells;
    };
    // nullopt and `error` (with the line) for a quote left open or text after a closing quote.
    static std::optional<std::vector<Record>> Parse(std::string_view text, std::string& error);
};

}  // namespace contentbuild
