// The record of a content version file ("Ver.dis"): the application version the content was made
// for, the content version, and the update archives on offer. Stored as JSON with the keys
// "AppVer", "ResVer" and "Zips" (objects with "Name" and "Size"), in that order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BaseLib {

class ResVersion {
public:
    struct ZipInfo {
        std::string Name;  // archive file name as GetBundleZipName builds it
        int64_t Size = 0;  // bytes
    };

    // AppVer = the running application's version, ResVer empty, no archives.
    ResVersion();

    std::string AppVer;
    std::string ResVer;
    std::vector<ZipInfo> Zips;

    ResVersion& SetVersion(std::string version);
    void AddZipInfo(std::string name, int64_t size);
    // Size of the first archive named exactly `zipName`; 0 when none is listed.
    int64_t GetZipSize(std::string_view zipName) const;

    // Keys are matched by name; a missing (or null) key keeps the value of a new record, and text
    // holding no record (empty, white space, "null") gives a new record. Text that is not a JSON
    // object of this shape gives nullopt and a logged error.
    static std::optional<ResVersion> DeserializeObject(std::string_view text);
    std::string SerializeObject() const;
};

}  // namespace BaseLib
