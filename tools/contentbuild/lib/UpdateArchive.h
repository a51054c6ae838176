// Makes the update archive that takes a device from one content build to the next.
//
// The archive holds what the device unpacks into its writable content root: "Ver.dis" and
// "ABAssetsInfo.dis" of the new build, "GameRes/GameRes" (the manifest) and "GameRes/<package>"
// for every package that is new or whose hash changed. Every entry is encrypted with AES-256 under
// the archive password (BaseLib::AssetBundleConst::ArchivePassword()).
//
// Written to the remote layout:
//   <out>/Android/<application version>/<GetBundleZipName("Android", from, to)>
//   <out>/Android/Ver.dis   the new version file listing the archive (and the archives listed
//                           there before for the same content and application version)
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/contentbuild/lib/BuildReport.h"

namespace contentbuild {

class UpdateArchive {
public:
    struct Options {
        std::filesystem::path from;    // the earlier built content folder
        std::filesystem::path to;      // the new built content folder
        std::filesystem::path output;  // the remote content folder
        std::string productName;       // empty: AssetBundleConst's
    };

    // The archive's path, or nullopt with the problems in `report`.
    static std::optional<std::filesystem::path> Build(const Options& options, BuildReport& report);

    // True when version a is newer than b (decimal fields compared one by one as integers; with
    // equal leading fields the longer one is newer).
    static bool IsNewer(const std::string& a, const std::string& b);
};

}  // namespace contentbuild
