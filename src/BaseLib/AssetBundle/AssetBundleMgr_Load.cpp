// AssetBundleMgr: packages with their use counts, assets and scenes.
#include "BaseLib/AssetBundle/AssetBundleMgr.h"

#include <fmt/format.h>

#include "engine/Content/ContentPath.h"
#include "engine/Content/ContentScenes.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/LayoutContentLoader.h"

namespace BaseLib {

using engine::LoadedPackage;

// ---- packages ----------------------------------------------------------------------------------

std::shared_ptr<LoadedPackage> AssetBundleMgr::FindLoaded(const std::string& bundle) const {
    // A stored null counts as not loaded: LoadAssetBundleSync keeps one for a package that failed
    // to open.
    auto it = _allLoadedBundles.find(bundle);
    return it == _allLoadedBundles.end() ? nullptr : it->second;
}

bool AssetBundleMgr::IsBundleLoaded(const std::string& bundle) const { return FindLoaded(bundle) != nullptr; }

void AssetBundleMgr::InstallPackedLayouts() {
    // The loader looks the package up when a layout is asked for and takes no use of it, so a
    // layout can be read just while something else keeps its package loaded.
    engine::InstallLayoutContentLoader([](const std::string& package, const std::string& assetPath) {
        std::shared_ptr<LoadedPackage> loaded = Instance().FindLoaded(package);
        return loaded ? loaded->ReadBytes(assetPath) : std::nullopt;
    });
}

int32_t AssetBundleMgr::GetBundleDependCnt(const std::string& bundle) const {
    auto it = _dictBundleCnt.find(bundle);
    return it == _dictBundleCnt.end() ? 0 : it->second;
}

// Adds one use to the package and, through the recursion, one to each direct dependency, whether
// or not the package was open already. With A depending on B, two loads of A leave both counts at
// 2; UnloadAssetBundle relies on this pairing. The dependencies must form no cycle, or the
// recursion would not end.
std::shared_ptr<LoadedPackage> AssetBundleMgr::LoadAssetBundleSync(const std::string& bundle) {
    std::shared_ptr<LoadedPackage> package;
    if (auto it = _allLoadedBundles.find(bundle); it != _allLoadedBundles.end()) {
        package = it->second;
    } else {
        std::string file = GetAssetBundlePath(bundle);
        // Returns before the map is touched, so a package without a path is looked up afresh next
        // time.
        if (file.empty()) return nullptr;
        package = LoadedPackage::Open(file);
        _allLoadedBundles[bundle] = package;  // a failure is kept too: later loads give nullptr at once
    }
    // A failed package gets no use, and its dependencies are not loaded for it.
    if (!package) return nullptr;
    IncBundleDependCnt(bundle);
    // The manifest does not change under a load: its list serves as it is.
    for (const std::string& dep : DirectDependencies(bundle)) LoadAssetBundleSync(dep);
    return package;
}

// Asynchronous counterpart with the same counting. Callers that ask for one file while it is being
// opened share a single opening, and each then adds its own use. The name is taken by value
// because the routine outlives the call that started it.
engine::Task<std::shared_ptr<LoadedPackage>> AssetBundleMgr::LoadAssetBundleAsync(std::string bundle) {
    std::weak_ptr<int> alive = m_alive;
    const uint64_t generation = m_generation;
    std::shared_ptr<LoadedPackage> package;
    if (auto it = _allLoadedBundles.find(bundle); it != _allLoadedBundles.end()) {
        package = it->second;
    } else {
        const std::string file = GetAssetBundlePath(bundle);
        if (file.empty()) co_return nullptr;
        if (!_tmpLoadTask.count(file)) {
            const uint64_t id = ++m_nextLoadId;
            // The mark must be in place before OpenBundle runs, since that routine reads its
            // completion from this entry.
            _tmpLoadTask.emplace(file, InFlight{id, {}});
            // The opening runs on its own, so that it ends (and wakes every waiter) whatever
            // happens to the routines waiting for it.
            m_scope.Run(OpenBundle(bundle, file, id, generation));
        }
        // Looked up again because the opening may have ended already and removed its mark; the
        // package is then in the map and there is nothing to wait for.
        if (auto it = _tmpLoadTask.find(file); it != _tmpLoadTask.end()) {
            // A copy, because the entry is erased before the waiters are woken.
            engine::CompletionSource<> done = it->second.done;
            co_await done;
            // The manager may have gone during the wait, so alive is tested first; m_generation is
            // a member and can be read only after that.
            if (alive.expired() || generation != m_generation) co_return nullptr;
        }
        package = FindLoaded(bundle);
    }
    if (!package) co_return nullptr;
    IncBundleDependCnt(bundle);
    // Copied, unlike in the synchronous load: the list has to outlast the suspensions in the loop
    // below.
    const std::vector<std::string> deps = DirectDependencies(bundle);
    for (const std::string& dep : deps) {
        (void)co_await LoadAssetBundleAsync(dep);
        if (alive.expired() || generation != m_generation) co_return nullptr;
    }
    co_return package;
}

engine::Task<> AssetBundleMgr::OpenBundle(std::string bundle, std::string file, uint64_t id, uint64_t generation) {
    // Whatever ends this routine (its end, an error, the manager going), the mark goes and every
    // waiter wakes.
    struct Publish {
        // Kept beside alive, which tells whether this pointer may still be used.
        AssetBundleMgr* self;
        std::weak_ptr<int> alive;
        std::string file;
        uint64_t id;
        engine::CompletionSource<> done;
        ~Publish() {
            if (!alive.expired()) {
                auto it = self->_tmpLoadTask.find(file);
                // The id keeps a late ending from erasing the mark of a newer opening of the same
                // file.
                if (it != self->_tmpLoadTask.end() && it->second.id == id) self->_tmpLoadTask.erase(it);
            }
            // Comes after the erase, so a woken routine does not find a mark for an opening that
            // is over. It runs even when the manager is gone, otherwise the waiters would stay
            // suspended.
            done.TrySetResult();
        }
    };
    // Declared before the work starts, so its destructor covers all the ways out below. The
    // package is stored before that destructor runs, which is why a woken waiter can find it with
    // FindLoaded.
    Publish publish{this, m_alive, file, id, _tmpLoadTask.at(file).done};
    std::shared_ptr<LoadedPackage> package;
    try {
        package = co_await LoadedPackage::OpenAsync(file);
    } catch (const std::exception& e) {
        // The error stops here; waiters learn of it by finding no package.
        Logger::LogError(fmt::format("AssetBundleMgr.LoadAssetBundleAsync() => opening {} failed: {}", file, e.what()));
    }
    if (publish.alive.expired() || generation != m_generation || !package) co_return;  // a failure is not kept
    // A null left by a failed synchronous opening is replaced as well, so a later asynchronous
    // success makes the package usable.
    auto& slot = _allLoadedBundles[bundle];
    if (!slot) slot = std::move(package);  // a synchronous load may have been quicker
}

void AssetBundleMgr::IncBundleDependCnt(const std::string& bundle) { ++_dictBundleCnt[bundle]; }

// Drops one use, or all of them with force, and unloads the package when none is left. From a
// count of 3, a plain call leaves 2 and the package stays; a forced call removes the count and the
// package at once. Dependencies are not touched here; UnloadAssetBundle releases those.
void AssetBundleMgr::DecBundleDependCnt(const std::string& bundle, bool force) {
    auto it = _dictBundleCnt.find(bundle);
    if (it == _dictBundleCnt.end()) return;
    --it->second;
    if (!force && it->second > 0) return;
    _dictBundleCnt.erase(it);
    auto loaded = _allLoadedBundles.find(bundle);
    if (loaded == _allLoadedBundles.end()) return;
    // Taken out of the map before unloading, so lookups no longer find a package that is being
    // torn down, and an error in Unload leaves the maps consistent.
    std::shared_ptr<LoadedPackage> package = std::move(loaded->second);
    _allLoadedBundles.erase(loaded);
    try {
        if (package) package->Unload(true);
    } catch (const std::exception& e) {
        Logger::LogMagenta(std::string("AssetBundleMgr.DecBundleDependCnt:释放ab出错，error:") + e.what());
    }
}

// Mirror of the load. If A has 3 uses and depends on B, a forced unload of A releases B three
// times and then drops A. B is released without force, because other packages may hold uses of it
// too.
void AssetBundleMgr::UnloadAssetBundle(const std::string& bundle, bool force) {
    auto it = _dictBundleCnt.find(bundle);
    if (it == _dictBundleCnt.end()) return;  // holds no use, so it holds none of its dependencies either
    // Every use of the package holds one use of each direct dependency: release as many.
    const int32_t uses = force ? it->second : 1;
    const std::vector<std::string>& deps = DirectDependencies(bundle);
    for (int32_t i = 0; i < uses; ++i)
        for (const std::string& dep : deps) UnloadAssetBundle(dep, false);
    DecBundleDependCnt(bundle, force);
}

void AssetBundleMgr::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
    // The maps are emptied before the first Unload, so no lookup can return a package from this
    // batch. The clear that follows is needed because a moved-from map has no guaranteed content.
    auto all = std::move(_allLoadedBundles);
    _allLoadedBundles.clear();
    _dictBundleCnt.clear();
    for (auto& [name, package] : all)
        if (package) package->Unload(unloadAllLoadedObjects);
}

// ---- assets --------------------------------------------------------------------------------------

std::string AssetBundleMgr::ToAssetKey(std::string_view path) {
    // Builds the lower-case key without extension under which assets are listed. A dot counts just
    // inside the file name: "UI/v1.2/Icon.png" becomes "ui/v1.2/icon", and "v1.2/Icon" loses
    // nothing but its capitals.
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    // The strict comparison keeps a name that begins with its only dot, such as "ui/.cfg", whole.
    if (dot != std::string_view::npos && dot > nameStart) path = path.substr(0, dot);
    return engine::ContentPath::ToLower(path);
}

const std::string* AssetBundleMgr::FindBundle(std::string_view path) const {
    // The cache is keyed by the path as the caller spelled it, so a repeated request skips
    // building the key. Its values point into _assetPath2BundleName and hold only as long as the
    // entries there do; whoever replaces that map must empty this cache too.
    if (auto hit = m_bundleOfPath.find(path); hit != m_bundleOfPath.end()) return hit->second;
    auto it = _assetPath2BundleName.find(ToAssetKey(path));
    if (it == _assetPath2BundleName.end()) return nullptr;  // not remembered: any path may be asked
    m_bundleOfPath.emplace(std::string(path), &it->second);
    return &it->second;
}

std::optional<std::string> AssetBundleMgr::GetBundleName(std::string_view path) const {
    const std::string* bundle = FindBundle(path);
    if (!bundle) return std::nullopt;
    return *bundle;
}

bool AssetBundleMgr::AssetExists(std::string_view path) const { return FindBundle(path) != nullptr; }

// An asset that is returned leaves one use on its package, which the caller gives back through
// UnloadRes.
std::shared_ptr<engine::Asset> AssetBundleMgr::LoadAssetSync(const std::string& path) {
    std::optional<std::string> bundle = GetBundleName(path);
    if (!bundle) {
        Logger::LogError("AssetBundleMgr.LoadAssetSync() => 加载资源失败，资源路径找不到对应的AssetBundle, assetPath:" + path);
        return nullptr;
    }
    std::shared_ptr<LoadedPackage> package = LoadAssetBundleSync(*bundle);
    if (!package) return nullptr;
    std::shared_ptr<engine::Asset> asset = package->LoadAsset(ToAssetKey(path));
    if (!asset) UnloadAssetBundle(*bundle, false);  // nothing was handed out, so no use is kept
    return asset;
}

engine::Task<std::shared_ptr<engine::Asset>> AssetBundleMgr::LoadAssetAsync(std::string path) {
    std::optional<std::string> bundle = GetBundleName(path);
    if (!bundle) {
        Logger::LogError("AssetBundleMgr.LoadAssetAsync() => 找不到资源路径为:" + path + "对应的ab名字");
        co_return nullptr;
    }
    // Both are taken before the first suspension, to be compared with the state after it.
    std::weak_ptr<int> alive = m_alive;
    const uint64_t generation = m_generation;
    std::shared_ptr<LoadedPackage> package = co_await LoadAssetBundleAsync(*bundle);
    if (!package || alive.expired()) co_return nullptr;
    std::shared_ptr<engine::Asset> asset = co_await package->LoadAssetAsync(ToAssetKey(path));
    // The asset is still good to return, but the counts went with the manager, so nothing of it is
    // touched.
    if (alive.expired()) co_return asset;
    // The use is given back only if it was counted in the present generation; otherwise the
    // release would take a use from someone else.
    if (!asset && generation == m_generation) UnloadAssetBundle(*bundle, false);
    co_return asset;
}

// Both run for every instance taken from or given back to a pool: no allocation.
void AssetBundleMgr::RetainRes(const std::string& path) {
    const std::string* bundle = FindBundle(path);
    // The check keeps this from opening a package: a use is added just to one that is loaded,
    // along with its dependencies.
    if (bundle && IsBundleLoaded(*bundle)) LoadAssetBundleSync(*bundle);
}

void AssetBundleMgr::UnloadRes(const std::string& path, bool force) {
    if (const std::string* bundle = FindBundle(path)) UnloadAssetBundle(*bundle, force);
}

// Force drops all uses of the package, including those taken for other assets in it.
void AssetBundleMgr::UnLoadBundleRes(const std::string& path) { UnloadRes(path, true); }

// ---- scenes ----------------------------------------------------------------------------------------

void AssetBundleMgr::InstallSceneSource() {
    std::weak_ptr<int> alive = m_alive;
    // The source can outlive the manager, so it tests alive before it uses this. It serves scenes
    // from loaded packages and does not load any itself.
    engine::ContentScenes::Install([this, alive](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        if (alive.expired()) return std::nullopt;
        // Scene names are lower-cased but keep any dot, unlike asset paths, which go through
        // ToAssetKey.
        const std::string key = engine::ContentPath::ToLower(name);
        auto it = _assetPath2BundleName.find(key);
        if (it == _assetPath2BundleName.end()) return std::nullopt;
        std::shared_ptr<LoadedPackage> package = FindLoaded(it->second);
        if (!package || package->KindOf(key) != engine::AssetKind::Scene) return std::nullopt;
        return package->ReadBytes(key);
    });
}

engine::Task<std::shared_ptr<engine::AsyncOperation>> AssetBundleMgr::LoadSceneAsync(std::string scene,
                                                                                      LoadSceneMode mode) {
    (void)mode;  // single mode is the only one
    auto it = _assetPath2BundleName.find(engine::ContentPath::ToLower(scene));
    if (it == _assetPath2BundleName.end()) {
        Logger::LogError("AssetBundleMgr.LoadSceneAsync() => 找不到资源路径为:" + scene + "对应的ab名字");
        co_return nullptr;
    }
    std::weak_ptr<int> alive = m_alive;
    // Copied because the iterator may not survive the suspension below.
    const std::string bundle = it->second;
    (void)co_await LoadAssetBundleAsync(bundle);
    if (alive.expired()) co_return nullptr;
    // Installed before SceneManager is asked for the scene, so that it can find the bytes in the
    // package just loaded.
    InstallSceneSource();
    co_return engine::SceneManager::LoadSceneAsync(scene);
}

std::shared_ptr<engine::AsyncOperation> AssetBundleMgr::UnloadSceneAsync(const std::string& scene) {
    auto it = _assetPath2BundleName.find(engine::ContentPath::ToLower(scene));
    if (it != _assetPath2BundleName.end()) {
        const std::string bundle = it->second;
        // Gives back the use that LoadSceneAsync took.
        UnloadAssetBundle(bundle, false);
    } else {
        Logger::LogMagenta("AssetBundleMgr.UnloadSceneAsync() => 找不到sceneName:" + scene + "对应的ab资源");
    }
    auto op = std::make_shared<engine::AsyncOperation>();
    // The operation is already complete when returned, also for an unknown scene, so a caller
    // waiting for it goes on.
    op->Complete(true);
    return op;
}

}  // namespace BaseLib
