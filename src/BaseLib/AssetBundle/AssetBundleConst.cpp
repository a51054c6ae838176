/*
 * Keeps the content settings in one mutex-guarded object and builds the content paths from them
 * anew on each call. A path function gets its folder through a getter, which copies it under the
 * lock and releases the lock again, so the text is joined without the lock held. Paths are not
 * cached: a changed folder shows in the next path asked for, while strings handed out earlier keep
 * the old one.
 */
#include "BaseLib/AssetBundle/AssetBundleConst.h"

#include <cstdlib>
#include <mutex>

namespace BaseLib {

namespace {

// 17 characters, shared with the content build tool. Release builds set LB_ARCHIVE_PASSWORD.
constexpr const char* kDefaultArchivePassword = "LbContentPack2024";

struct Settings {
    std::mutex mu;
    std::string builtIn = "content";
    std::string writable = "data";
    std::string product = "LaneBattle";
    std::string version = "1.0.0";
    std::string password;  // empty: environment or default
};

// Built on first use, so a setting can be read or set even while other static objects are still
// being constructed.
Settings& S() {
    static Settings s;
    return s;
}

// The result ends in "/", so callers append a name directly: "data" gives "data/Android/". An
// empty folder gives "/Android/", an absolute path, which is why CleanPersistent tests the folder
// before it deletes.
std::string Root(const std::string& folder) {
    return folder + "/" + std::string(AssetBundleConst::Platform) + "/";
}

}  // namespace

void AssetBundleConst::SetBuiltInFolder(std::string folder) {
    std::lock_guard lk(S().mu);
    S().builtIn = std::move(folder);
}

void AssetBundleConst::SetWritableFolder(std::string folder) {
    std::lock_guard lk(S().mu);
    S().writable = std::move(folder);
}

std::string AssetBundleConst::BuiltInFolder() {
    std::lock_guard lk(S().mu);
    return S().builtIn;
}

std::string AssetBundleConst::WritableFolder() {
    std::lock_guard lk(S().mu);
    return S().writable;
}

std::string AssetBundleConst::StreamingAssetsPath() { return Root(BuiltInFolder()); }
std::string AssetBundleConst::StreamingABPath() { return StreamingAssetsPath() + std::string(AssetsDirectory); }
std::string AssetBundleConst::StreamingManifestFile() { return StreamingABPath() + "/" + std::string(AssetsDirectory); }
std::string AssetBundleConst::StreamingVersionFile() { return StreamingAssetsPath() + std::string(VersionFile); }
std::string AssetBundleConst::StreamingAbAssetFile() { return StreamingAssetsPath() + std::string(AbAssetsInfoFile); }
std::string AssetBundleConst::PersistentDataPath() { return Root(WritableFolder()); }
std::string AssetBundleConst::PersistentABPath() { return PersistentDataPath() + std::string(AssetsDirectory); }
std::string AssetBundleConst::PersistentManifestFile() { return PersistentABPath() + "/" + std::string(AssetsDirectory); }
std::string AssetBundleConst::PersistentVersionFile() { return PersistentDataPath() + std::string(VersionFile); }
std::string AssetBundleConst::PersistentAbAssetFile() { return PersistentDataPath() + std::string(AbAssetsInfoFile); }

void AssetBundleConst::SetApplication(std::string productName, std::string version) {
    std::lock_guard lk(S().mu);
    S().product = std::move(productName);
    S().version = std::move(version);
}

std::string AssetBundleConst::ProductName() {
    std::lock_guard lk(S().mu);
    return S().product;
}

std::string AssetBundleConst::ApplicationVersion() {
    std::lock_guard lk(S().mu);
    return S().version;
}

std::string AssetBundleConst::ArchivePassword() {
    {
        // The lock covers only the stored text and is released before the environment is read.
        // Nothing is stored here, so the environment is asked again on each call without an
        // override.
        std::lock_guard lk(S().mu);
        if (!S().password.empty()) return S().password;
    }
    const char* env = std::getenv("LB_ARCHIVE_PASSWORD");
    if (env && *env) return env;
    return kDefaultArchivePassword;
}

void AssetBundleConst::SetArchivePassword(std::string password) {
    std::lock_guard lk(S().mu);
    S().password = std::move(password);
}

void AssetBundleConst::Reset() {
    // The fields are written directly because the setters take the same non-recursive mutex. The
    // values repeat the initialisers in Settings, so change both together.
    std::lock_guard lk(S().mu);
    S().builtIn = "content";
    S().writable = "data";
    S().product = "LaneBattle";
    S().version = "1.0.0";
    S().password.clear();
}

}  // namespace BaseLib
