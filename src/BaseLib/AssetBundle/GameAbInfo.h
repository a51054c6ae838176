// One line of the package index ("ABAssetsInfo.dis"):
//   AbName "|" AbMd5 "|" FileSize "|" FileVer "|" asset1 "," asset2 "," ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BaseLib {

class GameAbInfo {
public:
    GameAbInfo() = default;
    GameAbInfo(std::string abName, std::string abMd5, int64_t fileSize, std::string fileVer)
        : AbName(std::move(abName)), AbMd5(std::move(abMd5)), FileSize(fileSize), FileVer(std::move(fileVer)) {}

    std::string AbName;   // package name; also its file name in "GameRes"
    std::string AbMd5;    // MD5 of the package file as text; compared as text only
    int64_t FileSize = 0;  // bytes
    std::string FileVer;  // content version in which the package last changed

    // The assets of the package (paths without extension), and the same joined by ",".
    const std::vector<std::string>& IncludeFiles() const { return m_includeFiles; }
    const std::string& IncludeFileToString() const { return m_includeFileToString; }

    // Appends `file` unless it is listed already.
    void AddFile(const std::string& file);
    // Reads one index line (already trimmed). Fewer than five "|"-separated fields, or a size that
    // is not a decimal 64-bit integer, fail. Every non-empty item of the fifth field (trimmed of
    // white space) is an asset, in order; the joined list is kept too, so that an index written
    // back keeps its asset lists.
    bool Parse(std::string_view line);

private:
    std::vector<std::string> m_includeFiles;
    std::string m_includeFileToString;
};

}  // namespace BaseLib
