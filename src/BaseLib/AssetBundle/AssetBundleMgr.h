// The content packages of the running program. Two package sets exist: the built-in one (the
// "streaming" side, AssetBundleConst::Streaming*) and the one the content update downloaded into the
// writable data folder (the "persistent" side). Init reads both version files and indexes, chooses
// which index and manifest to use, and maps every asset path listed in the index (lower case, no
// extension) to the package that holds it. Packages are loaded on demand from the newer of their
// two files, with counted uses: loading a package counts one use of it and, through its manifest
// dependencies, one use of every package it needs; unloading releases the same uses, so a
// dependency shared by two packages stays until both are released.
//
// Asset addressing: a resource path such as "UI/Main/AddDialog.prefab" or
// "Config/Config0/Skill.bytes" is looked up as its package asset path "ui/main/adddialog",
// "config/config0/skill"; the asset is taken from its package by that full path. Every asset load
// that gives an asset holds one use of its package (released by UnloadRes(path)).
//
// Seams to the content update (set by whoever owns it): whether the application is too old for a
// downloaded copy, and the new download that follows a repair of the downloaded copy; and the sink
// of analytics reports.
//
// Main thread only; the asynchronous operations read files on worker threads and resume on the
// main thread. A single instance (SingleInstance).
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BaseLib/AssetBundle/GameAbInfoDic.h"
#include "BaseLib/AssetBundle/ResVersion.h"
#include "BaseLib/Module/SingleInstance.h"
#include "BaseLib/ResLoader/LoadSceneMode.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Support/StringHash.h"
#include "engine/Core/AsyncOperation.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Content/Asset.h"
#include "engine/Content/ContentManifest.h"
#include "engine/Content/LoadedPackage.h"
#include "engine/Routines/Task.h"

namespace BaseLib {

class AssetBundleMgr : public SingleInstance<AssetBundleMgr> {
    friend class SingleInstance<AssetBundleMgr>;

public:
    // Report properties, in the order they were given.
    using ReportProperties = std::vector<std::pair<std::string, std::any>>;
    // True when the running application is older than the one the version record was made for
    // (the content update's NeedUpdateAppVersion); the downloaded copy is then not used.
    using AppUpdateCheck = std::function<bool(const ResVersion& record)>;
    // The new download after CleanPersistent (the content update's StartDownload(true)).
    using Redownload = std::function<engine::Task<>()>;
    using ReportSink = std::function<void(const std::string& name, const ReportProperties& properties)>;

    static constexpr int32_t kMaxParallelPreload = 4;     // preloads start while at most this many run
    static constexpr int64_t kPreloadTimeoutMs = 10000;   // device clock
    static constexpr int32_t kMaxRepairs = 5;             // CleanPersistent repairs before the quit

    ~AssetBundleMgr();

    void SetAppUpdateCheck(AppUpdateCheck check) { m_appUpdateCheck = std::move(check); }
    void SetRedownload(Redownload redownload) { m_redownload = std::move(redownload); }
    void SetReportSink(ReportSink sink) { m_reportSink = std::move(sink); }

    // ---- start-up ----------------------------------------------------------------------------
    // Reads both sides and the manifest. `reload` is true after a content update: a manifest that
    // fails to load then starts CleanPersistent. On a cold start a failed manifest is logged: a
    // broken downloaded copy falls back to the built-in one, a broken built-in manifest leaves the
    // packages without dependencies. True when a manifest was loaded.
    engine::Task<bool> Init(bool reload);
    // The built-in content as its package index describes it, checked by size only (one look at
    // each file, nothing is read): the folder and its version file are there, the index lists
    // packages, and every listed package is there with the size its line gives; `manifestLoaded`
    // false (Init's result) is a fault too. Each fault is logged with the file it concerns; the
    // first is returned as the text to show, nullopt when all holds. For after Init.
    std::optional<std::string> CheckBuiltInContent(bool manifestLoaded) const;

    // The downloaded version when it is newer than the built-in one, else the built-in version.
    std::string LatestAssetVersion() const;
    // True when `p` is newer than `s`: false for an empty p, true for an empty s, else field by field
    // over the "."-separated integers (a part that is no number counts 0; the longer wins a tie).
    static bool LoadPersistentVersion(std::string_view p, std::string_view s);
    const std::string& StreamingVersion() const { return _streamingVersion; }
    const std::string& PersistentVersion() const { return _persistentVersion; }
    const GameAbInfoDic& StreamingStructDic() const { return _streamingStructDic; }
    const GameAbInfoDic& PersistentStructDic() const { return _persistentStructDic; }
    // The manifest in use; nullptr before Init or when none could be loaded.
    const engine::ContentManifest* Manifest() const { return _abManifest ? &*_abManifest : nullptr; }

    // The file of a package: the downloaded one when its index entry differs from the built-in
    // one and is newer, else the built-in one. Empty (logged) for a name that would leave the
    // package folder.
    std::string GetAssetBundlePath(const std::string& bundle);

    // ---- packages ----------------------------------------------------------------------------
    // Loads the package (kept even when its load failed: later loads then give nullptr at once),
    // counts a use of it and of its dependencies. nullptr when it cannot be loaded.
    std::shared_ptr<engine::LoadedPackage> LoadAssetBundleSync(const std::string& bundle);
    // The same with the file opened on a worker. Concurrent loads of one file open it once; a
    // failed load is not kept (the next load tries again) and gives nullptr to every waiter.
    engine::Task<std::shared_ptr<engine::LoadedPackage>> LoadAssetBundleAsync(std::string bundle);
    // Releases one use of the package and of its dependencies; at no use left the package is
    // unloaded with the assets loaded from it. `force` unloads it at once, whatever its count, and
    // releases every use it held of its dependencies.
    void UnloadAssetBundle(const std::string& bundle, bool force);
    // Unloads every package (the content update, before Init(true)); with `unloadAllLoadedObjects`
    // false the assets already loaded stay usable.
    void UnloadAllAssetBundles(bool unloadAllLoadedObjects);
    void IncBundleDependCnt(const std::string& bundle);
    // One use less; at 0 (or with `force`) the package is unloaded with its assets and forgotten.
    void DecBundleDependCnt(const std::string& bundle, bool force);
    int32_t GetBundleDependCnt(const std::string& bundle) const;
    bool IsBundleLoaded(const std::string& bundle) const;
    // The package as it is loaded now (no use counted, nothing opened); nullptr when it is not.
    std::shared_ptr<engine::LoadedPackage> FindLoaded(const std::string& bundle) const;
    // Installs the loader of packed layouts, reading a packed layout's nested layouts from the
    // package that holds it, as that package is loaded at the moment of reading.
    static void InstallPackedLayouts();

    // ---- assets ------------------------------------------------------------------------------
    // The package asset path of a resource path: the extension of the last part removed, lower case.
    static std::string ToAssetKey(std::string_view path);
    // The package that holds the resource, or nullopt.
    std::optional<std::string> GetBundleName(std::string_view path) const;
    bool AssetExists(std::string_view path) const;

    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path);
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path);
    // Typed forms: nullptr (logged) when the asset is of another type.
    template <class T>
    std::shared_ptr<T> LoadAssetSync(const std::string& path) {
        return CastAsset<T>(LoadAssetSync(path), path);
    }
    template <class T>
    engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string path) {
        std::shared_ptr<engine::Asset> asset = co_await LoadAssetAsync(path);
        co_return CastAsset<T>(std::move(asset), path);
    }
    // One more use of the resource's package (an instance made from a loaded template).
    void RetainRes(const std::string& path);
    // Releases one use of the resource's package (UnloadAssetBundle(package, force)).
    void UnloadRes(const std::string& path, bool force);
    void UnLoadBundleRes(const std::string& path);

    // ---- scenes ------------------------------------------------------------------------------
    // Loads the package of the scene, then starts the engine's scene load (the scene is built from
    // the package's scene asset, ContentScenes). nullptr (logged) when no package holds the scene.
    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string scene,
                                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Releases the scene's package. Scenes are replaced by the next single-mode load, so there is
    // nothing else to unload: the operation is done at once.
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string& scene);

    // ---- the downloaded index ----------------------------------------------------------------
    void UpdateMD5ToPersistentFile(const GameAbInfo& info);
    // Updates the entry and writes the whole downloaded index; false (logged) when it cannot.
    bool WriteMD5ToPersistentFile(const GameAbInfo& info, bool security = false);
    // The version / MD5 text of the newer of the package's two index entries ("" when neither).
    static std::string GetLatestAssetVer(const std::string& name);
    static std::string GetLatestMD5(const std::string& name);

    // Repairs a broken downloaded copy: deletes the content copy in the writable data folder (never
    // anything else there), counts the repair, quits the application after more than kMaxRepairs,
    // else waits 1000 ms, forgets the downloaded side and starts a new download.
    static engine::Task<> CleanPersistent();
    static inline int32_t retryCount = 0;

    // ---- preloading --------------------------------------------------------------------------
    void AddPreLoadFile(const std::string& /*bundle*/) {}
    // Queues the package's dependencies (recursively), then the package, each once.
    void GetBundleDependencies(const std::string& bundle);
    void TryStartPreLoad();
    // Done when every queued package has started loading, or after kPreloadTimeoutMs (reported as
    // "ab_preload_fail").
    engine::Task<> AllPreLoadFileReady();
    size_t PreloadQueueSize() const { return _cacheList.size(); }

    // ---- reports -----------------------------------------------------------------------------
    void AddReport(std::string name, ReportProperties properties);
    // Sends the queued reports, one per frame, and every later one at once.
    void EnableReport();

private:
    AssetBundleMgr();

    struct InFlight {
        uint64_t id = 0;
        engine::CompletionSource<> done;
    };

    template <class T>
    static std::shared_ptr<T> CastAsset(std::shared_ptr<engine::Asset> asset, const std::string& path) {
        if (!asset) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) LogWrongType(path, Logger::TypeName(typeid(T)));
        return typed;
    }
    static void LogWrongType(const std::string& path, const std::string& wanted);

    void BuildAssetMap(const GameAbInfoDic& index);
    bool UseManifestPackage(const std::shared_ptr<engine::LoadedPackage>& package);
    const std::vector<std::string>& DirectDependencies(const std::string& bundle) const;
    // The package name of a resource path (owned by the asset map), nullptr when none holds it.
    // A found path is remembered as given, so that the instances of a model or an effect taken and
    // given back every step build no lower-case key: no allocation once a path was asked.
    const std::string* FindBundle(std::string_view path) const;
    engine::Task<> OpenBundle(std::string bundle, std::string file, uint64_t id, uint64_t generation);
    void InstallSceneSource();
    engine::Task<> RunPreload();
    engine::Task<> SendQueuedReports();
    void SendReport(const std::string& name, const ReportProperties& properties);

    std::string _streamingVersion;
    std::string _persistentVersion;
    GameAbInfoDic _streamingStructDic;
    GameAbInfoDic _persistentStructDic;
    std::optional<engine::ContentManifest> _abManifest;
    // A package whose synchronous load failed is kept as nullptr.
    std::unordered_map<std::string, std::shared_ptr<engine::LoadedPackage>> _allLoadedBundles;
    std::unordered_map<std::string, int32_t> _dictBundleCnt;
    std::unordered_map<std::string, std::string> _assetPath2BundleName;
    // Resource paths as asked -> their entry's package name in _assetPath2BundleName; emptied with it.
    mutable engine::StringMap<const std::string*> m_bundleOfPath;
    // Package files being opened, by file.
    std::unordered_map<std::string, InFlight> _tmpLoadTask;

    std::deque<std::string> _cacheList;
    std::set<std::string> _cacheDict;
    int32_t _parallelCnt = 0;
    std::deque<std::pair<std::string, ReportProperties>> _reports;
    bool _enableReport = false;

    AppUpdateCheck m_appUpdateCheck;
    Redownload m_redownload;
    ReportSink m_reportSink;
    uint64_t m_generation = 0;  // changes with every Init: loads begun before it are dropped
    uint64_t m_nextLoadId = 0;
    // Expires with the instance: routines check it after every wait.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    engine::CancellationScope m_scope;  // the routines this manager starts on its own
};

}  // namespace BaseLib
