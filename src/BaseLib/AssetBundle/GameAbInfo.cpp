/*
 * Turns one index line into a record and keeps the asset list in two forms, as a vector and as
 * comma-joined text. Parse and AddFile both update the two together, because the index is written
 * from the joined text while checks walk the vector.
 */
#include "BaseLib/AssetBundle/GameAbInfo.h"
#include "BaseLib/Utils/StringUtil.h"

#include <algorithm>
#include <charconv>

namespace BaseLib {

namespace {

std::string_view TrimSpace(std::string_view s) { return StringUtil::TrimSpace(s); }

bool ParseInt64(std::string_view s, int64_t& out) {
    s = TrimSpace(s);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12kb" stops after 12 and fails, as does a number beyond 64
    // bits.
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

void GameAbInfo::AddFile(const std::string& file) {
    if (std::find(m_includeFiles.begin(), m_includeFiles.end(), file) != m_includeFiles.end()) return;
    m_includeFiles.push_back(file);
    if (m_includeFileToString.empty())
        m_includeFileToString = file;
    else
        m_includeFileToString += "," + file;
}

bool GameAbInfo::Parse(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = line.find('|', start);
        fields.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    // "ui|ab12|10|3|" still has five fields, the last one empty, and gives a record without
    // assets. Fields after the fifth are ignored.
    if (fields.size() < 5) return false;
    int64_t size = 0;
    // Checked before any member is written, so a failed parse leaves the record as it was.
    if (!ParseInt64(fields[2], size)) return false;
    AbName = std::string(fields[0]);
    AbMd5 = std::string(fields[1]);
    FileSize = size;
    FileVer = std::string(fields[3]);
    m_includeFiles.clear();
    m_includeFileToString.clear();
    std::string_view list = fields[4];
    start = 0;
    for (;;) {
        size_t comma = list.find(',', start);
        // White space around an asset is not part of it: the line's own ends are trimmed, so an
        // asset kept with it would lose it when the index is written back and read again.
        std::string_view item =
            TrimSpace(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!item.empty()) {
            // Repeated assets are kept here, unlike in AddFile.
            m_includeFiles.emplace_back(item);
            if (!m_includeFileToString.empty()) m_includeFileToString += ',';
            m_includeFileToString += item;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

}  // namespace BaseLib
