// Reading and writing the two files that describe a content copy (the version file and the package
// index), and the name of an update archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BaseLib/AssetBundle/GameAbInfoDic.h"
#include "BaseLib/AssetBundle/ResVersion.h"

namespace BaseLib {

class AssetBundleUtils {
public:
    static constexpr std::string_view WindowsTargetName = "Windows";
    static constexpr std::string_view AndroidTargetName = "Android";
    static constexpr std::string_view iOSTargetName = "iOS";

    // ResVersion::DeserializeObject(text).
    static std::optional<ResVersion> GetResVersion(std::string_view text);
    // Reads the whole file and deserializes it; nullopt (and a logged error) when it cannot be read.
    static std::optional<ResVersion> GetFileResVersion(const std::filesystem::path& path);

    // The index file's bytes: one line per record with a non-empty AbMd5, in enumeration order,
    // each ending in "\n". `security` has no effect.
    static std::vector<uint8_t> EncodeStringPair(const GameAbInfoDic& infos, bool security = false);
    // Reads index bytes: lines are split on "\n", trimmed, empty ones dropped; a line that does not
    // parse is logged and skipped, and so is a line whose package name or one of whose asset paths
    // would leave the content folder; of two lines with the same package name the first is kept.
    // `security` has no effect.
    static GameAbInfoDic DecodeStringPair(std::span<const uint8_t> bytes, bool security = false);
    // The non-empty lines of the text.
    static std::vector<std::string> SplitFileList(std::string_view text);

    // product + "_" + target + "_App_" + application version + "_Res_" + from [+ "_" + to] + ".zip",
    // the "_" + to part only when the versions differ. The empty text (and a logged error) when a
    // part would make the name leave the folder it is joined to ("/", "\", ":" or a control
    // character in it).
    static std::string GetBundleZipName(std::string_view targetName, std::string_view fromVersion,
                                        std::string_view toVersion);
};

}  // namespace BaseLib
