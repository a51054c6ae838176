// The one front end through which all code loads content by resource path ("UI/Main/AddDialog.prefab"),
// builds scene objects from loaded templates, keeps the objects it handed out in per-path pools for
// reuse, and loads scenes with the loading view. It does no file work itself: everything goes to
// the current IResourceLoader (a BundleResLoader over the content packages from start-up on).
//
// Pools: a path's record (ResourceInfo) exists from its first successful construction for the rest
// of the run and holds the template (and one use of its content). Every instance handed out holds
// one more use, which CollectObj gives back (UnloadRes(path, false)).
//
// Main thread only; the asynchronous calls resume on the main thread. Concurrent asynchronous
// constructions of one path load its template once: the later callers wait for the first, and
// whatever ends the first (a failure, an error, being dropped) wakes them; they then get nullptr
// and the next construction tries again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "BaseLib/ResLoader/IResourceLoader.h"
#include "BaseLib/ResLoader/ResourceInfo.h"
#include "BaseLib/Utils/DictionaryList.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Content/TemplateAsset.h"
#include "engine/Core/GameObject.h"
#include "engine/Routines/Task.h"

namespace BaseLib {

class ResourceManager {
public:
    ResourceManager() = delete;

    // Ignored for nullptr; otherwise logged and kept.
    static void SetLoader(std::shared_ptr<IResourceLoader> loader);
    static IResourceLoader* GetLoader();

    // nullptr without a loader, when the asset cannot be loaded, or when it is not a T (logged).
    static std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path);
    static engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path);
    template <class T>
    static std::shared_ptr<T> LoadAssetSync(const std::string& path) {
        return Cast<T>(LoadAssetSync(path), path);
    }
    template <class T>
    static engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string path) {
        std::shared_ptr<engine::Asset> asset = co_await LoadAssetAsync(path);
        co_return Cast<T>(std::move(asset), path);
    }
    // Started and not awaited: calls `callback` (when given) with the result.
    template <class T>
    static void LoadAssetAsync(std::string path, std::function<void(std::shared_ptr<T>)> callback) {
        engine::Fire(LoadWithCallback<T>(std::move(path), std::move(callback)));
    }

    // An active instance of the path's template: a parked one (at world position zero) or a new one.
    // nullptr (logged) when the template does not exist.
    static engine::GameObject* ConstructObjSync(const std::string& path);
    // A parked instance is handed out at once, without a copy of the path.
    static engine::Task<engine::GameObject*> ConstructObjAsync(const std::string& path);
    // The same for the screen layout of that name (ResPathUtils::GetUIPrefab).
    static engine::GameObject* ConstructUISync(const std::string& uiName);
    static engine::Task<engine::GameObject*> ConstructUIAsync(std::string uiName);
    // An instance from the path's pool; nullptr when the path has no pool yet.
    static engine::GameObject* CreateObjFromPool(const std::string& path);
    // Gives an object back: one handed out by this manager goes back to its pool (or is destroyed
    // at once with `isDestroyImmediate`), anything else is destroyed. nullptr is ignored.
    static void CollectObj(engine::GameObject* go, bool isDestroyImmediate);

    static void UnloadRes(const std::string& path, bool unload);
    // nullptr (logged) without a loader or when the scene is not there.
    static engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string sceneName,
                                                                                 LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string& sceneName);
    static bool AssetExists(const std::string& path);
    static std::string GetResVersion();
    // Loads the scene with the loading view: "Loading Scene..." and the progress each frame, then
    // the preloads, then the view hides. True when the scene loaded.
    static engine::Task<bool> LoadingScene(std::string sceneName);

    // The pools by path.
    static DictionaryList<std::string, std::shared_ptr<ResourceInfo>>& PathResourceInfoDic();
    // Objects handed out and not given back yet.
    static size_t HandedOutCount();
    // True while the first asynchronous construction of the path is loading its template.
    static bool IsConstructing(const std::string& path);

    // Forgets the loader, the pools and the loads in flight (tests).
    static void ResetForTests();

private:
    // ConstructObjAsync once the pool had nothing: loads the template (once for all who ask meanwhile).
    static engine::Task<engine::GameObject*> LoadObjAsync(std::string path);
    template <class T>
    static std::shared_ptr<T> Cast(std::shared_ptr<engine::Asset> asset, const std::string& path) {
        if (!asset) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) LogWrongType(path, Logger::TypeName(typeid(T)));
        return typed;
    }
    template <class T>
    static engine::Task<> LoadWithCallback(std::string path, std::function<void(std::shared_ptr<T>)> callback) {
        std::shared_ptr<T> asset = co_await LoadAssetAsync<T>(path);
        if (callback) callback(std::move(asset));
    }
    static void LogWrongType(const std::string& path, const std::string& wanted);
    static void Record(engine::GameObject* go, const std::shared_ptr<ResourceInfo>& info);
    static void Retain(const std::string& path);
};

}  // namespace BaseLib
