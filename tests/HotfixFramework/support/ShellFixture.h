// The application shell's test world: the first scene's UI root (content/ui), the loading view,
// a resource loader over the shell's own content (content/layouts and content/sound) whose loads
// complete one frame later or, for held paths, when the test releases them, a timer heap ticked
// every frame as the start-up object does, and every shell manager reset around each test.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/Download/DownloadMgr.h"
#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/Module/StartupFailure.h"
#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/StandInAdProvider.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/SpriteAtlas/ScriptedResourceLoader.h"
#include "BaseLib/UI/UIRootFixture.h"
#include "Hotfix/SDK/AdsModel.h"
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
#include "engine/Routines/Routines.h"
#include "engine/UI/LayoutContentLoader.h"

namespace shelltest {

// Calls `fn(relative name without extension, text)` for every file below content/<folder>.
template <class F>
void ForEachSourceFile(const char* folder, F&& fn) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(LB_SOURCE_DIR) / "content" / folder;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        fn(fs::relative(e.path(), root).replace_extension().generic_string(), ss.str());
    }
}

// The atlas tests' scripted loader (loads one frame later, held paths when released), with the
// shell's own content and scenes from the scene manager.
class ShellLoader : public loctest::ScriptedResourceLoader {
public:
    // Every layout of content/layouts as "UI/<name>.prefab", every clip of content/sound as
    // "Sound/<name>.ogg".
    void PutShellContent() {
        ForEachSourceFile("layouts", [&](const std::string& rel, std::string text) {
            Put("UI/" + rel + ".prefab", engine::AssetKind::Layout, std::move(text));
        });
        ForEachSourceFile("sound", [&](const std::string& rel, std::string text) {
            Put("Sound/" + rel + ".ogg", engine::AssetKind::Sound, std::move(text));
        });
    }
    // Loads of the path give nothing from now on.
    void Fail(const std::string& path) { Remove(path); }
    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string name, BaseLib::LoadSceneMode) override {
        co_return engine::SceneManager::LoadSceneAsync(name);
    }
};

// The entries of a trace joined with `sep` after each; the trace is emptied.
inline std::string TakeTrace(std::vector<std::string>& trace, const char* sep = " ") {
    std::string s;
    for (const auto& t : trace) s += t + sep;
    trace.clear();
    return s;
}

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
    BaseLib::StartupFailure::ResetForTests();
    engine::AudioLog::Clear();
}

class ShellFixture : public baselibui::UIRootFixture {
public:
    static constexpr const char* kLoadingText = "UIRoot/UICanvas/Loading/ContentText";
    static constexpr const char* kLoadingBar = "UIRoot/UICanvas/Loading/Progress/Bar";

    // Every layout of content/layouts by its packed asset path ("ui/common/textbutton"), whatever
    // package asks.
    static engine::LayoutPackageReader SourceLayoutReader() {
        auto files = std::make_shared<std::map<std::string, std::vector<uint8_t>>>();
        ForEachSourceFile("layouts", [&](const std::string& rel, const std::string& text) {
            (*files)[engine::AssetPathOfLayoutName(rel)] = std::vector<uint8_t>(text.begin(), text.end());
        });
        return [files](const std::string&, const std::string& assetPath) -> std::optional<std::vector<uint8_t>> {
            auto it = files->find(assetPath);
            if (it == files->end()) return std::nullopt;
            return it->second;
        };
    }

    void SetUp() override {
        UIRootFixture::SetUp();
        ResetShell();
        // A layout that copies another (the dialogs copy their frame and buttons) finds it among the
        // source layouts, as a packed one finds it in its package.
        engine::InstallLayoutContentLoader(SourceLayoutReader());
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
    // A fresh advertisement model over the scriptable stand-in provider, started and given the
    // frames it takes to load; the SDK owns the provider, the test steers it through the pointer.
    static BaseLib::StandInAdProvider* StartStandInAds() {
        Hotfix::AdsModel::ResetForTests();
        Hotfix::AdsModel::SetHostBypass(false);
        BaseLib::AdSDK::ResetForTests();
        auto provider = std::make_unique<BaseLib::StandInAdProvider>();
        BaseLib::StandInAdProvider* ads = provider.get();
        BaseLib::AdSDK::Instance().SetAdProvider(std::move(provider));
        BaseLib::AdSDK::Instance().Init();
        Frames(3);  // the stand-in starts and loads its advertisements
        return ads;
    }

    std::shared_ptr<ShellLoader> loader;
};

}  // namespace shelltest
