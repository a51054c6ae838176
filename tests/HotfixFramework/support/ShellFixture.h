// The application shell's test world: the first scene's UI root (content/ui), the loading view,
// a resource loader over the shell's own content (content/layouts and content/sound) whose loads
// complete one frame later or, for held paths, when the test releases them, a timer heap ticked
// every frame as the start-up object does, and every shell manager reset around each test.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/ResLoader/IResourceLoader.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/UI/UIRootFixture.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/Stage/StageServices.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Audio/AudioLog.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Routines/Routines.h"
#include "engine/UI/LayoutContentLoader.h"

namespace shelltest {

// Assets by resource path; loads of held paths wait for Release, failing paths give nothing.
class ShellLoader : public BaseLib::IResourceLoader {
public:
    void Put(const std::string& path, engine::AssetKind kind, std::string bytes) {
        files[Key(path)] = {kind, std::move(bytes)};
    }
    // Every layout of content/layouts as "UI/<name>.prefab", every clip of content/sound as
    // "Sound/<name>.ogg".
    void PutShellContent() {
        namespace fs = std::filesystem;
        auto add = [&](const char* folder, const char* prefix, const char* ext, engine::AssetKind kind) {
            const fs::path root = fs::path(LB_SOURCE_DIR) / "content" / folder;
            for (const auto& e : fs::recursive_directory_iterator(root)) {
                if (!e.is_regular_file()) continue;
                std::string rel = fs::relative(e.path(), root).replace_extension().generic_string();
                std::ifstream in(e.path(), std::ios::binary);
                std::stringstream ss;
                ss << in.rdbuf();
                Put(std::string(prefix) + rel + ext, kind, ss.str());
            }
        };
        add("layouts", "UI/", ".prefab", engine::AssetKind::Layout);
        add("sound", "Sound/", ".ogg", engine::AssetKind::Sound);
    }
    void Hold(const std::string& path) { held.insert(Key(path)); }
    void Release(const std::string& path) {
        const std::string key = Key(path);
        held.erase(key);
        auto waiters = std::move(waiting[key]);
        waiting.erase(key);
        for (auto& w : waiters) w.TrySetResult();
    }
    void Fail(const std::string& path) { failing.insert(Key(path)); }
    int Loads(const std::string& path) const {
        auto it = loads.find(Key(path));
        return it == loads.end() ? 0 : it->second;
    }

    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string name, BaseLib::LoadSceneMode) override {
        co_return engine::SceneManager::LoadSceneAsync(name);
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) override {
        ++loads[Key(path)];
        return Make(path);
    }
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) override {
        const std::string key = Key(path);
        ++loads[key];
        if (held.count(key)) {
            engine::CompletionSource<> gate;
            waiting[key].push_back(gate);
            co_await gate;
        } else {
            co_await engine::NextFrame();
        }
        co_return Make(path);
    }
    void UnloadRes(const std::string&, bool) override {}
    bool AssetExists(const std::string& path) override { return files.count(Key(path)) != 0; }
    std::string GetResVersion() override { return "1.0.0"; }

private:
    struct Entry {
        engine::AssetKind kind;
        std::string bytes;
    };
    static std::string Key(const std::string& path) { return BaseLib::AssetBundleMgr::ToAssetKey(path); }
    std::shared_ptr<engine::Asset> Make(const std::string& path) {
        const std::string key = Key(path);
        auto it = files.find(key);
        if (it == files.end() || failing.count(key)) return nullptr;
        engine::AssetData data;
        data.path = key;
        data.kind = it->second.kind;
        data.package = "shelltest";
        data.bytes.assign(it->second.bytes.begin(), it->second.bytes.end());
        return engine::AssetLoaders::Load(std::move(data));
    }

    std::map<std::string, Entry> files;
    std::map<std::string, int> loads;
    std::set<std::string> held, failing;
    std::map<std::string, std::vector<engine::CompletionSource<>>> waiting;
};

// Ticks the timer heap once per frame, as the start-up object does.
class TimerTicker : public engine::ComponentT<TimerTicker> {
protected:
    void Update() override { BaseLib::TimerHeap::Tick(engine::Time::DeltaTime()); }
};

inline void ResetShell() {
    Hotfix::StageManager::ResetForTests();
    Hotfix::AlertDialogView::ResetForTests();
    Hotfix::WindowManager::ResetForTests();
    Hotfix::TipWindow::ResetForTests();
    Hotfix::SoundManager::ResetForTests();
    Hotfix::SoundManager::SetSoundVolRows({});
    Hotfix::SoundManager::SetSoundSettings({});
    Hotfix::StageServices::ResetForTests();
    Hotfix::UIWindowHelper::ResetForTests();
    BaseLib::TimerHeap::Reset();
    BaseLib::ResourceManager::ResetForTests();
    BaseLib::ConfigManager::ResetForTests();
    BaseLib::LocationManager::ResetForTests();
    BaseLib::SpriteAtlasMgr::ResetForTests();
    BaseLib::DownloadMgr::ResetForTests();
    engine::AudioLog::Clear();
}

class ShellFixture : public baselibui::UIRootFixture {
public:
    static constexpr const char* kLoadingText = "UIRoot/UICanvas/Loading/ContentText";
    static constexpr const char* kLoadingBar = "UIRoot/UICanvas/Loading/Progress/Bar";

    void SetUp() override {
        UIRootFixture::SetUp();
        ResetShell();
        engine::InstallLayoutContentLoader();
        loader = std::make_shared<ShellLoader>();
        loader->PutShellContent();
        BaseLib::ResourceManager::SetLoader(loader);
        BaseLib::Loading::InitLoadingView();
        engine::GameObject::Create("Ticker")->AddComponent<TimerTicker>();
        Hotfix::SoundManager::Instance().Init();
    }
    void TearDown() override {
        ResetShell();
        engine::AssetLoaders::ResetForTests();
        UIRootFixture::TearDown();
    }

    // Window manager set up on the UI root.
    static Hotfix::WindowManager& Windows() {
        Hotfix::WindowManager& wm = Hotfix::WindowManager::Instance();
        wm.Init();
        return wm;
    }
    static void Frames(int n = 1) { engine::Application::RunFrames(n); }

    std::shared_ptr<ShellLoader> loader;
};

}  // namespace shelltest
