// Names and folders of the two content copies (the built-in one and the updated one in the
// writable data folder), and the settings the content code shares with the content build tool:
// the application's product name and version, and the password of the update archives.
//
// Each copy is laid out as: root/"Ver.dis", root/"ABAssetsInfo.dis", root/"GameRes"/<package>,
// with the package manifest as root/"GameRes"/"GameRes"; a root is a folder + "/Android/".
#pragma once

#include <string>
#include <string_view>

namespace BaseLib {

class AssetBundleConst {
public:
    static constexpr std::string_view VersionFile = "Ver.dis";
    static constexpr std::string_view AbAssetsInfoFile = "ABAssetsInfo.dis";
    static constexpr std::string_view AssetsDirectory = "GameRes";
    static constexpr std::string_view Platform = "Android";

    // B: the built-in content folder; W: the writable data folder. Both are settings ("content" and
    // "data" below the working folder until set).
    static void SetBuiltInFolder(std::string folder);
    static void SetWritableFolder(std::string folder);
    static std::string BuiltInFolder();
    static std::string WritableFolder();

    static std::string StreamingAssetsPath();     // B + "/Android/"
    static std::string StreamingABPath();         // StreamingAssetsPath + "GameRes"
    static std::string StreamingManifestFile();   // StreamingABPath + "/GameRes"
    static std::string StreamingVersionFile();    // StreamingAssetsPath + "Ver.dis"
    static std::string StreamingAbAssetFile();    // StreamingAssetsPath + "ABAssetsInfo.dis"
    static std::string PersistentDataPath();      // W + "/Android/"
    static std::string PersistentABPath();        // PersistentDataPath + "GameRes"
    static std::string PersistentManifestFile();  // PersistentABPath + "/GameRes"
    static std::string PersistentVersionFile();   // PersistentDataPath + "Ver.dis"
    static std::string PersistentAbAssetFile();   // PersistentDataPath + "ABAssetsInfo.dis"

    // The running application's product name and version (defaults "LaneBattle" and "1.0.0"), used
    // for new version records and update archive names.
    static void SetApplication(std::string productName, std::string version);
    static std::string ProductName();
    static std::string ApplicationVersion();

    // The password of the update archives: the environment variable LB_ARCHIVE_PASSWORD when it is
    // set and not empty, else the built-in default; SetArchivePassword overrides both (an empty
    // text goes back to them). The client and the content build tool read the same setting. Never
    // write it to a log.
    static std::string ArchivePassword();
    static void SetArchivePassword(std::string password);

    // Back to the built-in settings (tests).
    static void Reset();
};

}  // namespace BaseLib
