/*
 * Makes scene objects from templates by path and takes them back for reuse. A construct call first
 * tries the pool of the path; otherwise it loads the template, registers a new pool and hands out
 * its first instance. Each object handed out is entered in a book and holds one use of its
 * content; CollectObj looks it up there, returns it to the pool and releases that use. Everything
 * works on the one state behind S(), which has no lock, so calls belong on one thread.
 */
#include "BaseLib/ResLoader/ResourceManager.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/ClassPoolsManager.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Routines/Routines.h"

namespace BaseLib {

using engine::GameObject;

namespace {

// The mark of a running load. The id tells which load set it, so that a load ending late removes
// only its own mark; copies of done all wake on the same result.
struct InFlight {
    uint64_t id = 0;
    engine::CompletionSource<> done;
};

// Every object handed out, with the pool it came from (which knows its path). Taking an object
// from a pool and giving it back happens every battle step: the book's entries are kept for the
// next object instead of freed, so that it copies no path and allocates nothing once warm.
using ObjectBook = std::unordered_map<GameObject*, std::shared_ptr<ResourceInfo>>;

struct State {
    std::shared_ptr<IResourceLoader> loader;
    DictionaryList<std::string, std::shared_ptr<ResourceInfo>> pools;
    ObjectBook objects;
    // Entries taken out of objects by CollectObj. Their pool pointer has been moved out, so a
    // spare entry keeps no pool alive.
    std::vector<ObjectBook::node_type> spareEntries;
    std::unordered_map<std::string, InFlight> loading;  // TMPLoadTask
    uint64_t nextId = 0;
};

State& S() {
    static State s;
    return s;
}

std::shared_ptr<ResourceInfo> NewRecord() {
    // The shared pointer becomes the owner, so a record lives until its last holder lets go: the
    // pool table, a book entry or a running call.
    return std::shared_ptr<ResourceInfo>(ClassPoolsManager<ResourceInfo>::Pop().release());
}

std::shared_ptr<ResourceInfo> FindRecord(const std::string& path) {
    std::shared_ptr<ResourceInfo> info;
    S().pools.TryGetValue(path, info);
    return info;
}

}  // namespace

void ResourceManager::SetLoader(std::shared_ptr<IResourceLoader> loader) {
    // Null is ignored and the loader set before stays in place.
    if (!loader) return;
    // typeid on a reference to a polymorphic object gives its concrete class, so the log names the
    // real loader, not the interface.
    const IResourceLoader& given = *loader;
    Logger::Log("ResourceManager.SetLoader() => 设置加载器，loader:" + Logger::TypeName(typeid(given)));
    S().loader = std::move(loader);
}

IResourceLoader* ResourceManager::GetLoader() { return S().loader.get(); }

void ResourceManager::LogWrongType(const std::string& path, const std::string& wanted) {
    Logger::LogError("ResourceManager => the asset of " + path + " is not a " + wanted);
}

std::shared_ptr<engine::Asset> ResourceManager::LoadAssetSync(const std::string& path) {
    std::shared_ptr<IResourceLoader> loader = S().loader;
    if (!loader) return nullptr;
    return loader->LoadAssetSync(path);
}

engine::Task<std::shared_ptr<engine::Asset>> ResourceManager::LoadAssetAsync(std::string path) {
    std::shared_ptr<IResourceLoader> loader = S().loader;  // kept while it loads
    if (!loader) {
        Logger::LogError("ResourceManager.LoadAssetAsync() => no resource loader is set; cannot load " + path);
        co_return nullptr;
    }
    co_return co_await loader->LoadAssetAsync(path);
}

void ResourceManager::Record(GameObject* go, const std::shared_ptr<ResourceInfo>& info) {
    auto& s = S();
    // An entry left by a destroyed object at the same address is taken over.
    if (auto it = s.objects.find(go); it != s.objects.end()) {
        it->second = info;
        return;
    }
    if (s.spareEntries.empty()) {
        s.objects.emplace(go, info);
        return;
    }
    ObjectBook::node_type entry = std::move(s.spareEntries.back());
    s.spareEntries.pop_back();
    // A map key can be changed only while its entry is outside the map, as here. Putting the entry
    // back allocates no new one.
    entry.key() = go;
    entry.mapped() = info;
    s.objects.insert(std::move(entry));
}

void ResourceManager::Retain(const std::string& path) {
    if (IResourceLoader* loader = S().loader.get()) loader->RetainRes(path);
}

GameObject* ResourceManager::CreateObjFromPool(const std::string& path) {
    std::shared_ptr<ResourceInfo> info = FindRecord(path);
    if (!info) return nullptr;
    // Null also when the pool exists but cannot make a copy; nothing has been counted or retained
    // by then.
    GameObject* go = info->Pop();
    if (!go) return nullptr;
    Record(go, info);
    info->useCount += 1;
    Retain(path);
    // A reused instance still has the position it was parked with. It is moved before it is
    // activated, so it never becomes active at the old place.
    go->transform()->SetPosition(engine::Vector3::Zero());
    go->SetActive(true);
    return go;
}

GameObject* ResourceManager::ConstructObjSync(const std::string& path) {
    if (GameObject* go = CreateObjFromPool(path)) return go;
    std::shared_ptr<engine::TemplateAsset> res = LoadAssetSync<engine::TemplateAsset>(path);
    std::shared_ptr<ResourceInfo> info = NewRecord();
    info->res = res;
    info->path = path;
    GameObject* go = info->Pop();
    if (!go) {
        Logger::LogError("ResourceManager.ConstructObjSync() => 加载资源出错，资源不存在，path:" + path);
        if (res) UnloadRes(path, false);  // the record is not kept, nor is its use of the content
        return nullptr;
    }
    S().pools.Add(path, info);
    Record(go, info);
    // The load took one use, which stays with the pool; this takes a second for the instance.
    // After one construct and one collect the path has gone from 2 uses back to 1, so the template
    // stays loaded for reuse.
    Retain(path);
    go->SetActive(true);
    return go;
}

namespace {

engine::Task<GameObject*> Done(GameObject* go) { co_return go; }

}  // namespace

// Not a coroutine: a pool hit is served during the call itself, and the path reference is read
// before returning. LoadObjAsync gets its own copy, since it can outlive the caller's string.
engine::Task<GameObject*> ResourceManager::ConstructObjAsync(const std::string& path) {
    if (GameObject* go = CreateObjFromPool(path)) return Done(go);
    return LoadObjAsync(path);
}

engine::Task<GameObject*> ResourceManager::LoadObjAsync(std::string path) {
    if (auto it = S().loading.find(path); it != S().loading.end()) {
        // Copied, because the ending load erases the map entry before it wakes the waiters.
        engine::CompletionSource<> done = it->second.done;
        co_await done;
        // The pool registered by the finished load serves each waiter: three overlapping calls for
        // one path cause one load and give three objects. After a failed load there is no pool,
        // and the waiters get nullptr.
        co_return CreateObjFromPool(path);
    }
    // Whatever ends this routine (its end, an error, being dropped), the waiters wake and the
    // path is free for the next load.
    struct Release {
        std::string path;
        uint64_t id;
        engine::CompletionSource<> done;
        // Runs twice in a normal load, once by hand and once from the destructor. In between, a
        // new load of the same path may have set its own mark, which the id check leaves alone.
        // The mark goes before the wake-up, so a resumed waiter already finds the path free.
        void Now() {
            auto& loading = S().loading;
            if (auto it = loading.find(path); it != loading.end() && it->second.id == id) loading.erase(it);
            done.TrySetResult();
        }
        ~Release() { Now(); }
    };
    const uint64_t id = ++S().nextId;
    engine::CompletionSource<> done;
    S().loading[path] = InFlight{id, done};
    Release release{path, id, done};

    std::shared_ptr<engine::TemplateAsset> res;
    try {
        res = co_await LoadAssetAsync<engine::TemplateAsset>(path);
    } catch (const std::exception& e) {
        Logger::LogError("ResourceManager.ConstructObjAsync() => loading " + path + " failed: " + e.what());
        res = nullptr;
    }
    std::shared_ptr<ResourceInfo> info = NewRecord();
    info->res = res;
    info->path = path;
    // Must be registered before release.Now(), since the waiters take their objects from this
    // pool.
    S().pools.Add(path, info);
    GameObject* go = info->Pop();
    if (!go) {
        Logger::LogError("ResourceManager.ConstructObjAsync() => 加载资源出错，资源不存在，path:" + path);
        // Taken out again before the waiters wake, so that they do not try a pool without a usable
        // template.
        S().pools.Remove(path);
        if (res) UnloadRes(path, false);
    } else {
        Record(go, info);
        Retain(path);
    }
    // Waiters run inside release.Now() and may destroy this object. The reference is then empty,
    // as it is after a failed load, and both cases end in nullptr.
    engine::Ref<GameObject> ref(go);
    release.Now();  // the waiters resume here, in the order they came
    if (!ref) co_return nullptr;
    ref->SetActive(true);
    co_return ref.Get();
}

GameObject* ResourceManager::ConstructUISync(const std::string& uiName) {
    return ConstructObjSync(ResPathUtils::GetUIPrefab(uiName));
}

engine::Task<GameObject*> ResourceManager::ConstructUIAsync(std::string uiName) {
    co_return co_await ConstructObjAsync(ResPathUtils::GetUIPrefab(uiName));
}

void ResourceManager::CollectObj(GameObject* go, bool isDestroyImmediate) {
    if (!go) return;
    auto& s = S();
    if (auto entry = s.objects.find(go); entry != s.objects.end()) {
        // The pool of the path now, which need not be the one the object came from.
        const std::string& path = entry->second->path;
        std::shared_ptr<ResourceInfo> info = FindRecord(path);
        ObjectBook::node_type spare = s.objects.extract(entry);
        // The entry keeps its pool (and so the path) alive until this call ends.
        std::shared_ptr<ResourceInfo> from = std::move(spare.mapped());
        s.spareEntries.push_back(std::move(spare));
        if (info) {
            // An entry of an object destroyed meanwhile, whose address came back, is not this object.
            if (info->InUse(go)) {
                // Only CreateObjFromPool counts up, not the construct that loaded the template.
                // With two objects out the count is 1; returning both gives 0, and the check keeps
                // it there.
                if (info->useCount > 0) info->useCount -= 1;
                info->Push(go, isDestroyImmediate);
                // Gives back the use taken by Retain when the object was handed out, whether it
                // was parked or destroyed.
                UnloadRes(path, false);
                return;
            }
        } else {
            Logger::Log("回收资源时找不到资源信息");
        }
    }
    // Reached by objects that are not in the book, whose path has no pool now, or that the present
    // pool did not hand out. No use of the content is released for them.
    engine::Destroy(go);
}

void ResourceManager::UnloadRes(const std::string& path, bool unload) {
    if (IResourceLoader* loader = S().loader.get()) loader->UnloadRes(path, unload);
}

engine::Task<std::shared_ptr<engine::AsyncOperation>> ResourceManager::LoadSceneAsync(std::string sceneName,
                                                                                     LoadSceneMode mode) {
    std::shared_ptr<IResourceLoader> loader = S().loader;
    if (!loader) {
        Logger::LogError("ResourceManager.LoadSceneAsync() => no resource loader is set; cannot load " + sceneName);
        co_return nullptr;
    }
    co_return co_await loader->LoadSceneAsync(sceneName, mode);
}

std::shared_ptr<engine::AsyncOperation> ResourceManager::UnloadSceneAsync(const std::string& sceneName) {
    if (IResourceLoader* loader = S().loader.get()) return loader->UnloadSceneAsync(sceneName);
    Logger::LogError("ResourceManager.UnloadSceneAsync() => no resource loader is set; cannot unload " + sceneName);
    return nullptr;
}

bool ResourceManager::AssetExists(const std::string& path) {
    IResourceLoader* loader = S().loader.get();
    return loader && loader->AssetExists(path);
}

std::string ResourceManager::GetResVersion() {
    IResourceLoader* loader = S().loader.get();
    return loader ? loader->GetResVersion() : std::string();
}

engine::Task<bool> ResourceManager::LoadingScene(std::string sceneName) {
    std::shared_ptr<engine::AsyncOperation> op = co_await LoadSceneAsync(sceneName, LoadSceneMode::Single);
    // Without an operation the loop is skipped, but the preload wait and the hiding of the loading
    // display still follow, and the result is false.
    while (op && !op->IsDone()) {
        co_await engine::NextFrame();
        Loading::ShowLoading("Loading Scene...", op->Progress(), true);
    }
    co_await AssetBundleMgr::Instance().AllPreLoadFileReady();
    Loading::HideLoading(false, 0.7f);
    co_return op && op->Succeeded();
}

DictionaryList<std::string, std::shared_ptr<ResourceInfo>>& ResourceManager::PathResourceInfoDic() { return S().pools; }

// Counts book entries, so an object destroyed without CollectObj stays counted until its address
// is recorded again or collected.
size_t ResourceManager::HandedOutCount() { return S().objects.size(); }

bool ResourceManager::IsConstructing(const std::string& path) { return S().loading.count(path) != 0; }

// Scene objects are not destroyed here, only forgotten. nextId keeps counting on purpose: if it
// restarted, a load still in flight could share its id with a new load of the same path and erase
// that mark.
void ResourceManager::ResetForTests() {
    auto& s = S();
    s.loader.reset();
    s.pools.Clear();
    s.objects.clear();
    s.spareEntries.clear();
    // Loads still in flight find their mark gone; their waiters are woken by them.
    s.loading.clear();
    ResourceInfo::Parent.Reset();
}

}  // namespace BaseLib
