/*
 * Chooses between the built-in and the downloaded content, at start-up for the asset map and
 * manifest and later package by package for the file to open. Init reads versions and indexes on a
 * worker, compares them on the main thread, builds the path map from one index and then opens the
 * manifest. The look-ups and the index writer work on the two dictionaries Init filled, and
 * CleanPersistent empties the downloaded one. Since a wait can outlive the manager or overlap
 * another Init, Init checks a liveness token and a generation number after its waits before it
 * touches members.
 */
#include "BaseLib/AssetBundle/AssetBundleMgr.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "BaseLib/AssetBundle/PackageCheck.h"
#include "BaseLib/Utils/FileUtil.h"
#include "BaseLib/Utils/StringExtensions.h"
#include "engine/Content/ContentPath.h"
#include "engine/Net/Utf8.h"
#include "engine/Platform/Device.h"
#include "engine/Platform/Log.h"
#include "engine/Routines/Routines.h"

namespace BaseLib {

namespace fs = std::filesystem;

namespace {

// The whole file, or nullopt when it is not there (any thread).
std::optional<std::string> ReadWhole(const std::string& path) {
    // The error_code form reports a failure as "not a regular file" instead of throwing. An
    // existing but empty file gives an empty string, not nullopt, so callers can tell it from a
    // missing one.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A missing index file becomes an empty dictionary, so Init handles "no file" and "no entries" in
// the same way.
GameAbInfoDic Decode(const std::optional<std::string>& text) {
    if (!text) return {};
    return AssetBundleUtils::DecodeStringPair(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text->data()), text->size()));
}

}  // namespace

AssetBundleMgr::AssetBundleMgr() = default;

AssetBundleMgr::~AssetBundleMgr() {
    // Routines still running see the manager gone and stop; the ones it started are cancelled.
    m_alive.reset();
    m_scope.Cancel();
}

// ---- start-up ----------------------------------------------------------------------------------

engine::Task<bool> AssetBundleMgr::Init(bool reload) {
    std::weak_ptr<int> alive = m_alive;
    const uint64_t generation = ++m_generation;
    _tmpLoadTask.clear();  // loads still in flight belong to the old maps; they drop their result
    // Cleared before the first wait, so main-thread code that runs meanwhile finds no versions,
    // index entries or manifest of the old content. The asset map and the loaded packages stay
    // until BuildAssetMap.
    _streamingVersion.clear();
    _persistentVersion.clear();
    _streamingStructDic = GameAbInfoDic();
    _persistentStructDic = GameAbInfoDic();
    _abManifest.reset();

    // The paths are taken into locals here, and the reads below fill locals too: the worker part
    // must not touch members, as the manager may be destroyed or initialised again meanwhile.
    const std::string streamingVersionFile = AssetBundleConst::StreamingVersionFile();
    const std::string streamingIndexFile = AssetBundleConst::StreamingAbAssetFile();
    const std::string persistentVersionFile = AssetBundleConst::PersistentVersionFile();
    const std::string persistentIndexFile = AssetBundleConst::PersistentAbAssetFile();
    const std::string persistentManifestFile = AssetBundleConst::PersistentManifestFile();
    std::optional<std::string> streamingVersion, streamingIndex, persistentVersion, persistentIndex;
    bool persistentManifestExists = false;
    co_await engine::SwitchToWorker();
    streamingVersion = ReadWhole(streamingVersionFile);
    streamingIndex = ReadWhole(streamingIndexFile);
    persistentVersion = ReadWhole(persistentVersionFile);
    persistentIndex = ReadWhole(persistentIndexFile);
    {
        std::error_code ec;
        persistentManifestExists = fs::is_regular_file(persistentManifestFile, ec);
    }
    co_await engine::SwitchToMainThread();
    // The order matters: m_generation is a member and may be read only once the token shows that
    // the manager still exists. A different generation means a later Init has taken over, so this
    // one leaves without writing its results.
    if (alive.expired() || generation != m_generation) co_return false;

    // The built-in side.
    if (streamingVersion) {
        // A record that cannot be parsed leaves the version empty, as a missing file does. Any
        // non-empty downloaded version then counts as newer.
        if (auto record = ResVersion::DeserializeObject(*streamingVersion)) _streamingVersion = record->ResVer;
    } else {
        Logger::LogWarning("AssetBundleMgr.Init() => no built-in version file " + streamingVersionFile);
    }
    Logger::LogMagenta("AssetBundleMgr.Init() => StreamingAssets目录下资源版版本是:" + _streamingVersion);
    _streamingStructDic = Decode(streamingIndex);

    // The downloaded side, unless the application is too old for it.
    if (persistentVersion) {
        if (auto record = ResVersion::DeserializeObject(*persistentVersion)) {
            // With no check installed the record is accepted. When the check says the application
            // is too old, both the version and the index stay empty, so neither Init nor
            // GetAssetBundlePath can choose a downloaded file.
            if (!(m_appUpdateCheck && m_appUpdateCheck(*record))) {
                _persistentVersion = record->ResVer;
                _persistentStructDic = Decode(persistentIndex);
            }
        }
    }
    Logger::LogMagenta("AssetBundleMgr.Init() => PersistentAssets目录下资源版版本是:" + _persistentVersion);

    // The downloaded index drives the map only if its version is strictly newer, it lists the
    // manifest package "GameRes" and that file exists. With 1.0.5 downloaded and 1.0.5 built in,
    // the built-in index is used. The downloaded dictionary is kept even then, because
    // GetAssetBundlePath still compares single packages.
    const bool usePersistent = LoadPersistentVersion(_persistentVersion, _streamingVersion) &&
                               _persistentStructDic.Contains(AssetBundleConst::AssetsDirectory) &&
                               persistentManifestExists;
    // The map comes from one index, not from a merge of both, so the chosen index has to list the
    // unchanged packages as well.
    BuildAssetMap(usePersistent ? _persistentStructDic : _streamingStructDic);
    InstallSceneSource();

    std::string manifestFile = usePersistent ? persistentManifestFile : AssetBundleConst::StreamingManifestFile();
    std::shared_ptr<engine::LoadedPackage> manifest = co_await engine::LoadedPackage::OpenAsync(manifestFile);
    if (alive.expired() || generation != m_generation) co_return false;
    if (UseManifestPackage(manifest)) co_return true;

    if (reload) {
        Logger::LogError("AssetBundleMgr.Init() => the package manifest " + manifestFile +
                         " cannot be loaded after the update; the downloaded content is repaired");
        // CleanPersistent also awaits the new download, so this Init ends only after it. The
        // result is false even if that download succeeds, and no member is touched after the wait.
        co_await CleanPersistent();
        co_return false;
    }
    Logger::LogError("AssetBundleMgr.Init() => the package manifest " + manifestFile + " cannot be loaded");
    if (usePersistent) {
        Logger::LogError("AssetBundleMgr.Init() => the downloaded content is not used; back to the built-in content");
        // The downloaded index must be emptied along with the version; otherwise
        // GetAssetBundlePath would go on choosing downloaded files next to the built-in manifest.
        // This and the new map come before the next wait, so other main-thread code does not see a
        // mixture.
        _persistentVersion.clear();
        _persistentStructDic.Clear();
        BuildAssetMap(_streamingStructDic);
        manifestFile = AssetBundleConst::StreamingManifestFile();
        manifest = co_await engine::LoadedPackage::OpenAsync(manifestFile);
        if (alive.expired() || generation != m_generation) co_return false;
        if (UseManifestPackage(manifest)) co_return true;
        Logger::LogError("AssetBundleMgr.Init() => the package manifest " + manifestFile + " cannot be loaded");
    }
    Logger::LogError("AssetBundleMgr.Init() => no package manifest: packages load without their dependencies");
    co_return false;
}

std::optional<std::string> AssetBundleMgr::CheckBuiltInContent(bool manifestLoaded) const {
    std::vector<std::string> faults;
    const auto shown = [](const std::string& path) { return engine::Utf8::Printable(path, 400); };
    std::error_code ec;
    const std::string root = AssetBundleConst::StreamingAssetsPath();
    if (!fs::is_directory(root, ec)) {
        faults.push_back("the built-in content folder " + shown(root) + " does not exist");
    } else {
        if (!fs::is_regular_file(AssetBundleConst::StreamingVersionFile(), ec))
            faults.push_back("the built-in version file " + shown(AssetBundleConst::StreamingVersionFile()) +
                             " is missing");
        // Stays false when the index holds nothing but place-holders, so entries added by
        // GetAssetBundlePath cannot make a missing index look present.
        bool listed = false;
        for (const GameAbInfo& info : _streamingStructDic) {
            if (info.AbMd5.empty()) continue;  // a place-holder made by a look-up, not an index line
            listed = true;
            const std::string file = AssetBundleConst::StreamingABPath() + "/" + info.AbName;
            if (std::optional<std::string> fault = PackageCheck::CheckFile(file, info, false))
                faults.push_back("the built-in content is damaged: " + *fault);
        }
        if (!listed)
            faults.push_back("the built-in package index " + shown(AssetBundleConst::StreamingAbAssetFile()) +
                             " is missing, unreadable or lists no package");
    }
    // Added only when nothing else was found, as a missing or damaged file may already explain why
    // the manifest did not load.
    if (!manifestLoaded && faults.empty())
        faults.push_back("the package manifest " + shown(AssetBundleConst::StreamingManifestFile()) +
                         " cannot be loaded");
    // Every fault is logged but only the first is returned, so the order of the checks above
    // decides which text is shown.
    for (const std::string& f : faults) Logger::LogError("AssetBundleMgr => " + f);
    if (faults.empty()) return std::nullopt;
    return faults.front();
}

// Starts from nothing: the loaded packages and their use counts are dropped with the old map, so
// uses counted before this call no longer exist afterwards.
void AssetBundleMgr::BuildAssetMap(const GameAbInfoDic& index) {
    _allLoadedBundles.clear();
    _dictBundleCnt.clear();
    // Holds pointers to the package names stored in _assetPath2BundleName, so it has to be emptied
    // whenever that map is.
    m_bundleOfPath.clear();
    _assetPath2BundleName.clear();
    for (const GameAbInfo& info : index) {
        for (const std::string& file : info.IncludeFiles()) {
            if (file.empty()) continue;
            std::string key = engine::ContentPath::ToLower(file);
            // emplace keeps an existing entry, so the first package in index order owns a path. If
            // packages a and b both list "ui/main/adddialog", it stays with a, and the log gives b
            // as abname and a as oldName.
            auto [it, fresh] = _assetPath2BundleName.emplace(key, info.AbName);
            // Straight to the engine's log: a packaging fault shows whatever the debug switch says.
            if (!fresh)
                engine::Log::Info("[AssetBundleUtil.InitAssetBundle_Cor() => filename:" + key + ", abname:" +
                                  info.AbName + ", oldName:" + it->second + "]");
        }
    }
}

bool AssetBundleMgr::UseManifestPackage(const std::shared_ptr<engine::LoadedPackage>& package) {
    if (!package || !package->Package()) return false;
    // The manifest is read while the package is open, and the package is unloaded whether or not
    // that worked. On failure _abManifest is left as it was, which is empty when called from Init.
    std::optional<engine::ContentManifest> manifest = engine::ContentManifest::Load(*package->Package());
    package->Unload(false);
    if (!manifest) return false;
    _abManifest = std::move(manifest);
    return true;
}

const std::vector<std::string>& AssetBundleMgr::DirectDependencies(const std::string& bundle) const {
    // Gives the returned reference something lasting to refer to when no manifest is loaded;
    // callers then see a package without dependencies.
    static const std::vector<std::string> none;
    return _abManifest ? _abManifest->GetDirectDependencies(bundle) : none;
}

// ---- versions and files ------------------------------------------------------------------------

std::string AssetBundleMgr::LatestAssetVersion() const {
    return LoadPersistentVersion(_persistentVersion, _streamingVersion) ? _persistentVersion : _streamingVersion;
}

bool AssetBundleMgr::LoadPersistentVersion(std::string_view p, std::string_view s) {
    if (p.empty()) return false;
    if (s.empty()) return true;
    // A text that gives no list at all counts as an empty list, which is older than any version
    // with fields.
    std::vector<int32_t> a = StringExtensions::ToListInt(p, '.').value_or(std::vector<int32_t>{});
    std::vector<int32_t> b = StringExtensions::ToListInt(s, '.').value_or(std::vector<int32_t>{});
    // Fields are compared as numbers, not as text: "1.10.0" against "1.9.9" is decided at the
    // second field, 10 > 9, so the first is newer.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return a[i] > b[i];
    // Reached when the shared fields are equal: "1.2.0" is newer than "1.2", while equal versions
    // give false, which keeps the built-in side.
    return a.size() > b.size();
}

std::string AssetBundleMgr::GetAssetBundlePath(const std::string& bundle) {
    // The name is appended to a folder below, so one that climbs out of it must be refused before
    // any path is built or any entry added.
    if (!engine::ContentPath::IsSafeRelative(bundle)) {
        Logger::LogError("AssetBundleMgr.GetAssetBundlePath() => refused package name \"" + engine::Utf8::Printable(bundle) +
                         "\": it would leave the package folder");
        return {};
    }
    // The place-holder lets `streaming` be used below without a null test. Its empty version and
    // MD5 make a downloaded entry with both filled in win, so a package that exists only in the
    // update is still found. CheckBuiltInContent recognises these entries by the empty MD5.
    if (!_streamingStructDic.Contains(bundle)) _streamingStructDic.Add(GameAbInfo(bundle, "", 0, ""));
    const GameAbInfo* streaming = _streamingStructDic.Find(bundle);
    const GameAbInfo* persistent = _persistentStructDic.Find(bundle);
    // Both conditions are needed: a newer entry with the same MD5 still gives the built-in file.
    // With different MD5s, 1.0.4 downloaded against 1.0.2 built in gives the downloaded one.
    if (persistent && persistent->AbMd5 != streaming->AbMd5 &&
        LoadPersistentVersion(persistent->FileVer, streaming->FileVer))
        return AssetBundleConst::PersistentABPath() + "/" + bundle;
    return AssetBundleConst::StreamingABPath() + "/" + bundle;
}

void AssetBundleMgr::UpdateMD5ToPersistentFile(const GameAbInfo& info) { _persistentStructDic.Set(info); }

bool AssetBundleMgr::WriteMD5ToPersistentFile(const GameAbInfo& info, bool security) {
    if (!engine::ContentPath::IsSafeRelative(info.AbName)) {
        Logger::LogError("AssetBundleMgr.WriteMD5ToPersistentFile() => refused package name \"" +
                         engine::Utf8::Printable(info.AbName) + "\"");
        return false;
    }
    std::error_code ec;
    fs::create_directories(AssetBundleConst::PersistentDataPath(), ec);
    // The entry in memory changes before the file is written and is not taken back if saving
    // fails. The whole dictionary is encoded, so each call rewrites every entry.
    UpdateMD5ToPersistentFile(info);
    std::vector<uint8_t> bytes = AssetBundleUtils::EncodeStringPair(_persistentStructDic, security);
    return FileUtil::SaveLocalFile(AssetBundleConst::PersistentAbAssetFile(), bytes);
}

namespace {

// Compares versions only, without the MD5 test of GetAssetBundlePath: for a newer entry with an
// unchanged MD5 this gives the downloaded entry while that method gives the built-in file. A tie
// goes to the built-in entry. The pointer leads into one of the dictionaries, so use it before
// they change.
const GameAbInfo* Latest(const GameAbInfoDic& streaming, const GameAbInfoDic& persistent, const std::string& name) {
    const GameAbInfo* s = streaming.Find(name);
    const GameAbInfo* p = persistent.Find(name);
    if (s && p) return AssetBundleMgr::LoadPersistentVersion(p->FileVer, s->FileVer) ? p : s;
    return p ? p : s;
}

}  // namespace

std::string AssetBundleMgr::GetLatestAssetVer(const std::string& name) {
    const AssetBundleMgr& self = Instance();
    const GameAbInfo* info = Latest(self._streamingStructDic, self._persistentStructDic, name);
    return info ? info->FileVer : std::string();
}

std::string AssetBundleMgr::GetLatestMD5(const std::string& name) {
    const AssetBundleMgr& self = Instance();
    const GameAbInfo* info = Latest(self._streamingStructDic, self._persistentStructDic, name);
    return info ? info->AbMd5 : std::string();
}

// ---- repair --------------------------------------------------------------------------------------

engine::Task<> AssetBundleMgr::CleanPersistent() {
    AssetBundleMgr& self = Instance();
    // Taken before the wait, because `self` is a plain reference and does not keep the manager
    // alive.
    std::weak_ptr<int> alive = self.m_alive;
    // Only the content copy (W + "/Android/"): preferences, saves and the device id share the
    // writable folder and stay.
    if (AssetBundleConst::WritableFolder().empty()) {
        // With an empty folder the copy's path would be "/Android/", outside any data folder. Only
        // the deletion and its count are skipped; the wait and the new download still follow.
        Logger::LogError("AssetBundleMgr.CleanPersistent() => no writable data folder is set; nothing is deleted");
    } else {
        const std::string copy = AssetBundleConst::PersistentDataPath();
        std::error_code ec;
        if (fs::exists(copy, ec)) {
            // Counted only when there is a copy to delete, and before the deletion, so a failed
            // one counts too. If the new download ends in Init(true) and fails again, this count
            // is what ends the loop.
            ++retryCount;
            fs::remove_all(copy, ec);
            if (ec) Logger::LogError("AssetBundleMgr.CleanPersistent() => cannot delete " + copy + ": " + ec.message());
        }
    }
    // With kMaxRepairs at 5, five repairs go on to a new download and the sixth quits, after its
    // copy has already been deleted.
    if (retryCount > kMaxRepairs) {
        Logger::LogError(fmt::format("AssetBundleMgr.CleanPersistent() => the downloaded content was repaired {} times; quitting",
                                     retryCount));
        engine::Device::Quit();
        co_return;
    }
    co_await engine::DelayMs(1000);
    if (alive.expired()) co_return;
    Logger::LogError("热更修复完成,正在重新下载");
    // The files are gone, so the version and index in memory must go before the download starts;
    // otherwise deleted packages would still be taken for present ones.
    self._persistentVersion.clear();
    self._persistentStructDic.Clear();
    Redownload redownload = self.m_redownload;  // kept here while it runs
    // With no download installed the repair ends here, with the downloaded side empty.
    if (redownload) co_await redownload();
}

// Called by CastAsset when the loaded asset has another type; its caller then gets nullptr.
void AssetBundleMgr::LogWrongType(const std::string& path, const std::string& wanted) {
    Logger::LogError("AssetBundleMgr => the asset of " + path + " is not a " + wanted);
}

}  // namespace BaseLib
