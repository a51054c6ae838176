#include "BaseLib/ResLoader/ResourceManager.h"

#include <exception>
#include <unordered_map>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/ClassPoolsManager.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Routines/Routines.h"

namespace BaseLib {

using engine::GameObject;

namespace {

struct InFlight {
    uint64_t id = 0;
    engine::CompletionSource<> done;
};

struct State {
    std::shared_ptr<IResourceLoader> loader;
    DictionaryList<std::string, std::shared_ptr<ResourceInfo>> pools;
    DictionaryList<GameObject*, std::string> objects;
    std::unordered_map<std::string, InFlight> loading;  // TMPLoadTask
    uint64_t nextId = 0;
};

State& S() {
    static State s;
    return s;
}

std::shared_ptr<ResourceInfo> NewRecord() {
    return std::shared_ptr<ResourceInfo>(ClassPoolsManager<ResourceInfo>::Pop().release());
}

std::shared_ptr<ResourceInfo> FindRecord(const std::string& path) {
    std::shared_ptr<ResourceInfo> info;
    S().pools.TryGetValue(path, info);
    return info;
}

}  // namespace

void ResourceManager::SetLoader(std::shared_ptr<IResourceLoader> loader) {
    if (!loader) return;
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

void ResourceManager::Record(GameObject* go, const std::string& path) {
    auto& objects = S().objects;
    objects.Remove(go);  // an entry left by a destroyed object at the same address
    objects.Add(go, path);
}

void ResourceManager::Retain(const std::string& path) {
    if (IResourceLoader* loader = S().loader.get()) loader->RetainRes(path);
}

GameObject* ResourceManager::CreateObjFromPool(const std::string& path) {
    std::shared_ptr<ResourceInfo> info = FindRecord(path);
    if (!info) return nullptr;
    GameObject* go = info->Pop();
    if (!go) return nullptr;
    Record(go, path);
    info->useCount += 1;
    Retain(path);
    go->transform()->SetPosition(engine::Vector3::Zero());
    go->SetActive(true);
    return go;
}

GameObject* ResourceManager::ConstructObjSync(const std::string& path) {
    if (GameObject* go = CreateObjFromPool(path)) return go;
    std::shared_ptr<engine::TemplateAsset> res = LoadAssetSync<engine::TemplateAsset>(path);
    std::shared_ptr<ResourceInfo> info = NewRecord();
    info->res = res;
    GameObject* go = info->Pop();
    if (!go) {
        Logger::LogError("ResourceManager.ConstructObjSync() => 加载资源出错，资源不存在，path:" + path);
        if (res) UnloadRes(path, false);  // the record is not kept, nor is its use of the content
        return nullptr;
    }
    S().pools.Add(path, info);
    Record(go, path);
    Retain(path);
    go->SetActive(true);
    return go;
}

engine::Task<GameObject*> ResourceManager::ConstructObjAsync(std::string path) {
    if (GameObject* go = CreateObjFromPool(path)) co_return go;
    if (auto it = S().loading.find(path); it != S().loading.end()) {
        engine::CompletionSource<> done = it->second.done;
        co_await done;
        co_return CreateObjFromPool(path);
    }
    // Whatever ends this routine (its end, an error, being dropped), the waiters wake and the
    // path is free for the next load.
    struct Release {
        std::string path;
        uint64_t id;
        engine::CompletionSource<> done;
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
    S().pools.Add(path, info);
    GameObject* go = info->Pop();
    if (!go) {
        Logger::LogError("ResourceManager.ConstructObjAsync() => 加载资源出错，资源不存在，path:" + path);
        S().pools.Remove(path);
        if (res) UnloadRes(path, false);
    } else {
        Record(go, path);
        Retain(path);
    }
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
    std::string path;
    if (s.objects.TryGetValue(go, path)) {
        s.objects.Remove(go);
        if (std::shared_ptr<ResourceInfo> info = FindRecord(path)) {
            // An entry of an object destroyed meanwhile, whose address came back, is not this object.
            if (info->InUse(go)) {
                if (info->useCount > 0) info->useCount -= 1;
                info->Push(go, isDestroyImmediate);
                UnloadRes(path, false);
                return;
            }
        } else {
            Logger::Log("回收资源时找不到资源信息");
        }
    }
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
    while (op && !op->IsDone()) {
        co_await engine::NextFrame();
        Loading::ShowLoading("Loading Scene...", op->Progress(), true);
    }
    co_await AssetBundleMgr::Instance().AllPreLoadFileReady();
    Loading::HideLoading(false, 0.7f);
    co_return op && op->Succeeded();
}

DictionaryList<std::string, std::shared_ptr<ResourceInfo>>& ResourceManager::PathResourceInfoDic() { return S().pools; }

DictionaryList<GameObject*, std::string>& ResourceManager::ObjectPathDic() { return S().objects; }

bool ResourceManager::IsConstructing(const std::string& path) { return S().loading.count(path) != 0; }

void ResourceManager::ResetForTests() {
    auto& s = S();
    s.loader.reset();
    s.pools.Clear();
    s.objects.Clear();
    // Loads still in flight find their mark gone; their waiters are woken by them.
    s.loading.clear();
    ResourceInfo::Parent.Reset();
}

}  // namespace BaseLib
