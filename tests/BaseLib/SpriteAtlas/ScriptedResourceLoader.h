// A resource loader for the atlas and localisation tests: assets by resource path, made through the
// engine's asset loaders when they are loaded (so each load gives a fresh asset of its kind), loads
// counted per path, and loads of "held" paths that wait until the test releases them. Loads that are
// not held arrive one frame later.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ResLoader/IResourceLoader.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Routines/Routines.h"

namespace loctest {

class ScriptedResourceLoader : public BaseLib::IResourceLoader {
public:
    struct Entry {
        engine::AssetKind kind = engine::AssetKind::Text;
        std::string bytes;
    };

    void Put(const std::string& path, engine::AssetKind kind, std::string bytes) { files[path] = {kind, std::move(bytes)}; }
    void Remove(const std::string& path) { files.erase(path); }
    // The path stays listed (AssetExists) but its loads give nothing, as from a damaged package.
    void Damage(const std::string& path) { damaged.insert(path); }
    // Loads of the path wait until Release(path).
    void Hold(const std::string& path) { held.insert(path); }
    void Release(const std::string& path) {
        held.erase(path);
        auto waiters = std::move(waiting[path]);
        waiting.erase(path);
        for (auto& w : waiters) w.TrySetResult();
    }
    int Loads(const std::string& path) const {
        auto it = loads.find(path);
        return it == loads.end() ? 0 : it->second;
    }
    int TotalLoads() const {
        int n = 0;
        for (const auto& [p, c] : loads) n += c;
        return n;
    }

    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string, BaseLib::LoadSceneMode) override {
        co_return nullptr;
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) override {
        ++loads[path];
        return Make(path);
    }
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) override {
        ++loads[path];
        asked.push_back(path);
        if (held.count(path)) {
            engine::CompletionSource<> gate;
            waiting[path].push_back(gate);
            co_await gate;
        } else {
            co_await engine::NextFrame();
        }
        co_return Make(path);
    }
    void UnloadRes(const std::string&, bool) override {}
    bool AssetExists(const std::string& path) override { return files.count(path) != 0; }
    std::string GetResVersion() override { return "1.0.0"; }

    std::map<std::string, Entry> files;
    std::map<std::string, int> loads;
    std::vector<std::string> asked;

private:
    std::shared_ptr<engine::Asset> Make(const std::string& path) {
        auto it = files.find(path);
        if (it == files.end() || damaged.count(path)) return nullptr;
        engine::AssetData data;
        data.path = BaseLib::AssetBundleMgr::ToAssetKey(path);
        data.kind = it->second.kind;
        data.package = "scripted";
        data.bytes.assign(it->second.bytes.begin(), it->second.bytes.end());
        return engine::AssetLoaders::Load(std::move(data));
    }

    std::set<std::string> held;
    std::set<std::string> damaged;
    std::map<std::string, std::vector<engine::CompletionSource<>>> waiting;
};

}  // namespace loctest
