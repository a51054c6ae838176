// Screen costs: a 200-element layout parsed and instantiated; a dialog opened and closed 1,000
// times, with the growth of live objects, timers, listeners, tweens and routines over the loop
// reported as counters (all should stay 0); and an idle frame of a full-screen 200-element layout
// with its heap allocations per frame (should be 0).
#include "support/AllocCounter.h"
#include "support/ListRows.h"
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/ResLoader/IResourceLoader.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "HotfixFramework/Event/EventSupport.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Device.h"
#include "engine/Platform/Log.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/LayoutAsset.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/TextGraphic.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A full-screen screen: canvas, safe area, a title, a close button and a content column of 39 rows
// in a vertical layout group, each row an image with a button, an icon, a label, a count and a
// badge: 5 + 39 * 5 = 200 elements.
std::string ScreenLayout() {
    // The result is pasted between the brackets of Content's children list, so it has to be a bare
    // comma-separated sequence of rows.
    const std::string rows = bench::ListRowsJson(39, {40, 36, -400, "Text", "Item {}", 0, 36, 28, 350, 0, 100, 36, 28, 470, 10, 20});
    // Doubled braces come out of fmt as single ones; the lone {} in the children list of Content
    // is the only slot. The five elements outside the rows are Screen, SafeArea, Title, btnClose
    // and Content.
    return fmt::format(R"({{"root": {{"name": "Screen",
  "components": [{{"type": "Canvas"}}, {{"type": "CanvasScaler", "fields": {{"matchWidthOrHeight": 1}}}},
                 {{"type": "GraphicRaycaster"}}],
  "children": [
   {{"name": "SafeArea", "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    "components": [{{"type": "SafeArea"}}],
    "children": [
     {{"name": "Title", "rect": {{"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -60], "sizeDelta": [800, 80]}},
      "components": [{{"type": "Text", "fields": {{"text": "Title", "fontSize": 48}}}}]}},
     {{"name": "btnClose", "rect": {{"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-80, -60], "sizeDelta": [100, 100]}},
      "components": [{{"type": "Image"}}, {{"type": "Button"}}]}},
     {{"name": "Content", "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -200], "anchoredPosition": [0, -100]}},
      "components": [{{"type": "VerticalLayoutGroup", "fields": {{"spacing": 6, "childForceExpandHeight": false}}}}],
      "children": [{}]}}]}}]}}}})",
                       rows);
}

// The dialog's layout: a panel with a title, a count and a close button.
const char* kDialogLayout = R"({"root": {"name": "DlgBench", "rect": {"sizeDelta": [800, 600]},
  "components": [{"type": "Image"}],
  "children": [
   {"name": "SafeArea", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "children": [
     {"name": "Content", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "children": [
       {"name": "Title", "rect": {"anchoredPosition": [0, 200], "sizeDelta": [600, 80]},
        "components": [{"type": "Text", "fields": {"text": "Title", "fontSize": 48}}]},
       {"name": "Count", "rect": {"sizeDelta": [600, 80]},
        "components": [{"type": "Text", "fields": {"text": "0", "fontSize": 40}}]},
       {"name": "btnClose", "rect": {"anchoredPosition": [340, 240], "sizeDelta": [100, 100]},
        "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]}})";

// Like the dialog layout, this is handed over as it stands and not through fmt, so its braces are
// single.
const char* kMaskLayout = R"({"root": {"name": "DialogMask", "rect": {"sizeDelta": [2160, 3840]},
  "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.8]}}]}})";

// Layouts by resource path, made through the engine's asset loaders at once (no frame of waiting).
class BenchLoader : public BaseLib::IResourceLoader {
public:
    // Lookups need the exact path given here, with its extension. A second Put for the same path
    // replaces the text.
    void Put(const std::string& path, std::string json) { m_files[path] = std::move(json); }
    engine::Task<std::shared_ptr<engine::AsyncOperation>> LoadSceneAsync(std::string, BaseLib::LoadSceneMode) override {
        co_return nullptr;
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Asset> LoadAssetSync(const std::string& path) override { return Make(path); }
    // The path is taken by value so that the coroutine owns its copy; a reference could outlive
    // the caller's string. The work is the same as in LoadAssetSync.
    engine::Task<std::shared_ptr<engine::Asset>> LoadAssetAsync(std::string path) override { co_return Make(path); }
    // Nothing to release: the loader keeps only the JSON texts and no reference to the assets it
    // has made.
    void UnloadRes(const std::string&, bool) override {}
    bool AssetExists(const std::string& path) override { return m_files.count(path) != 0; }
    std::string GetResVersion() override { return "1.0.0"; }

private:
    // Builds a new asset from the stored text on each call, and returns null for a path that was
    // never put in. The bytes are copied, so moving data into Load leaves m_files intact for the
    // next call.
    std::shared_ptr<engine::Asset> Make(const std::string& path) {
        auto it = m_files.find(path);
        if (it == m_files.end()) return nullptr;
        engine::AssetData data;
        data.path = BaseLib::AssetBundleMgr::ToAssetKey(path);
        data.kind = engine::AssetKind::Layout;
        data.package = "bench";
        data.bytes.assign(it->second.begin(), it->second.end());
        return engine::AssetLoaders::Load(std::move(data));
    }
    std::map<std::string, std::string> m_files;
};

// Ticks the timer heap every frame, as the start-up object does.
class TimerTicker : public engine::ComponentT<TimerTicker> {
protected:
    // Timers advance by the engine's frame time, not by the wall clock, so the frames that the
    // benchmark runs decide when they fire.
    void Update() override { BaseLib::TimerHeap::Tick(engine::Time::DeltaTime()); }
};

// A model the dialog observes while shown.
Hotfix::EventSupport& BenchModel() {
    // One instance for the whole process, shared by all dialogs and by the listener check in
    // BM_DialogOpenClose. It outlives each World, so a listener left behind would still be counted
    // there.
    static Hotfix::EventSupport model;
    return model;
}

// A dialog as the screens write one: binds from its layout, listens to a model while shown, runs a
// 1000 ms countdown timer from refresh to hide and closes by its button.
class BenchDialog : public Hotfix::AlertDialogView {
public:
    // The benchmark registers the layout as "UI/Bench/Dialog.prefab"; a change to either name
    // needs the other changed too.
    BenchDialog() : AlertDialogView("Bench/Dialog") {}
    std::string OpenSound() override { return {}; }
    std::string CloseSound() override { return {}; }
    std::vector<Hotfix::EventObserver> EventObservers() override {
        // The listener is bound to this dialog, so it must be gone before the dialog is destroyed.
        // The event name has to equal the one that BM_DialogOpenClose passes to ListenerCount.
        return {Hotfix::EventObserver(&BenchModel(), "ItemEvent.ItemChange", Hotfix::EventListener(this, &BenchDialog::OnItem))};
    }
    void Refresh(const engine::Args&) override {
        if (engine::TextGraphic* t = m_count.Get()) t->SetText("0");
        // Drops the timer of an earlier refresh before adding a new one, so that refreshing twice
        // still leaves one timer. m_timer is 0 before the first refresh and again after Hide.
        BaseLib::TimerHeap::DelTimer(m_timer);
        m_timer = BaseLib::TimerHeap::AddTimer(0, 1000, [this] { ++m_ticks; });
    }
    // The timer goes first, because its callback captures this and must not run once the dialog is
    // gone. Clearing the id keeps a later Hide or Refresh from deleting by a stale one.
    void Hide(bool hideSubView) override {
        BaseLib::TimerHeap::DelTimer(m_timer);
        m_timer = 0;
        AlertDialogView::Hide(hideSubView);
    }

protected:
    // Paths here and in ParseComponentExt start below the root DlgBench and have to match the
    // names in kDialogLayout.
    void ParseComponent() override { m_count = Find<engine::TextGraphic>("SafeArea/Content/Count"); }
    void ParseComponentExt() override { ListenButton("SafeArea/Content/btnClose", [this] { CloseAlert(); }); }

private:
    void OnItem(const Hotfix::BaseEvent&) {}
    // Refresh asks Get() each time and skips the text when it yields null, so a missing label does
    // no harm there.
    engine::Ref<engine::TextGraphic> m_count;
    uint32_t m_timer = 0;
    int m_ticks = 0;
};

// Counts t itself and all its descendants, so t must not be null. The dialog layout gives 6:
// DlgBench, SafeArea, Content, Title, Count and btnClose.
int CountElements(const engine::Transform* t) {
    int n = 1;
    for (int i = 0; i < t->ChildCount(); ++i) n += CountElements(t->GetChild(i));
    return n;
}

// Every object of the active and the kept scene.
int LiveObjects() {
    // Adds up the trees under the roots of both scenes; only the difference between two readings
    // matters to the caller.
    int n = 0;
    for (engine::Scene scene : {engine::SceneManager::ActiveScene(), engine::SceneManager::KeptScene()})
        for (engine::GameObject* root : scene.GetRootGameObjects()) n += CountElements(root->transform());
    return n;
}

// Puts the engine's global state back to a known start and cleans up at the end, so benchmarks in
// one process do not affect each other. Declare it first in a benchmark: locals are destroyed in
// reverse order, so assets, loaders and dialogs declared after it let go before the clean-up runs.
struct World {
    World() {
        engine::Log::SetEcho(false);
        engine::Application::Reset();
        engine::Device::ResetForTests();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        BaseLib::TimerHeap::Reset();
        engine::InstallLayoutContentLoader();
        text = ScreenLayout();
        // Answers each layout name with the same text. The lambda captures this, so a World must
        // stay where it was built and must not be copied or moved.
        engine::Layouts::SetSource([this](const std::string&) { return std::optional<std::string>(text); });
    }
    ~World() {
        // Closing is deferred, so two frames run to finish it before the dialog, resource and
        // timer state is reset beneath it.
        Hotfix::AlertDialogView::CloseAll();
        engine::Application::RunFrames(2, kFrame);
        Hotfix::AlertDialogView::ResetForTests();
        BaseLib::ResourceManager::ResetForTests();
        BaseLib::TimerHeap::Reset();
        engine::Application::Reset();
        // Removes the lambda that reads text, before that member is destroyed.
        engine::Layouts::SetSource({});
        engine::AssetLoaders::ResetForTests();
    }
    std::string text;
};

void BM_InstantiateLayout200(benchmark::State& state) {
    World w;
    int elements = 0;
    for (auto _ : state) {
        // The asset belongs to the loop body and is freed after ResumeTiming, so releasing the
        // parsed layout counts as well as parsing it.
        std::shared_ptr<const engine::LayoutAsset> asset = engine::LayoutAsset::Parse(w.text, "Screen");
        engine::GameObject* go = asset ? engine::Layouts::Instantiate(*asset) : nullptr;
        // Counting and destroying the tree are not part of the cost of a screen, so the clock
        // stands still for them.
        state.PauseTiming();
        if (go) {
            // Overwritten in each pass and expected to be 200. If the parse fails, go stays null
            // and the counter shows 0.
            elements = CountElements(go->transform());
            engine::DestroyImmediate(go);
        }
        // A frame of zero length does this without moving engine time on. Left out, the entries
        // would pile up over the iterations.
        engine::Application::RunFrame(0);  // the scene drops its pending-start entries
        state.ResumeTiming();
    }
    state.counters["elements"] = elements;
    state.SetLabel("parse + instantiate");
}
BENCHMARK(BM_InstantiateLayout200)->Unit(benchmark::kMicrosecond);

// The same without the parse: what a screen costs when its layout asset is already loaded.
void BM_InstantiateParsedLayout200(benchmark::State& state) {
    World w;
    // Parsed once, before the loop; all iterations instantiate from this one const asset.
    std::shared_ptr<const engine::LayoutAsset> asset = engine::LayoutAsset::Parse(w.text, "Screen");
    if (!asset) {
        state.SkipWithError("the layout does not parse");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* go = engine::Layouts::Instantiate(*asset);
        state.PauseTiming();
        engine::DestroyImmediate(go);
        engine::Application::RunFrame(0);
        state.ResumeTiming();
    }
    state.SetLabel("instantiate only");
}
BENCHMARK(BM_InstantiateParsedLayout200)->Unit(benchmark::kMicrosecond);

// Times a dialog's launch and first frame, and checks that opening and closing leaves nothing
// behind. The loader and the roots must be in place before the first open(), and the ticker must
// exist for the dialog's timer to run.
void BM_DialogOpenClose(benchmark::State& state) {
    World w;
    auto loader = std::make_shared<BenchLoader>();
    loader->Put("UI/Bench/Dialog.prefab", kDialogLayout);
    loader->Put("UI/System/DialogMask.prefab", kMaskLayout);
    BaseLib::ResourceManager::SetLoader(loader);
    engine::GameObject::Create("Ticker")->AddComponent<TimerTicker>();
    engine::GameObject* canvas = engine::GameObject::CreateUI("UICanvas");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    // The cast relies on CreateUI giving the object a RectTransform as its transform.
    auto* alertRoot = static_cast<engine::RectTransform*>(engine::GameObject::CreateUI("AlertRoot", canvas->transform())->transform());
    auto* systemRoot = static_cast<engine::RectTransform*>(engine::GameObject::CreateUI("SystemRoot", canvas->transform())->transform());
    Hotfix::AlertDialogView::InitRoot(alertRoot, systemRoot);

    // Shared by open and close, which capture it by reference. It is set only between the two
    // calls, so open must come before each close.
    std::shared_ptr<BenchDialog> current;
    auto open = [&] {
        current = std::make_shared<BenchDialog>();
        // The RunFrame after this line is part of opening: the check in the loop expects the
        // dialog to be shown and listening by then.
        Hotfix::AlertDialogView::Launch(current, engine::MakeArgs(std::string("x")));
        engine::Application::RunFrame(kFrame);  // shown
    };
    auto close = [&] {
        // CloseAlert needs the dialog, so the pointer is dropped after it. The reset gives up only
        // this function's share, and the frames that follow let the close finish.
        current->CloseAlert();
        current.reset();
        engine::Application::RunFrames(2, kFrame);  // the deferred close, then the object's last frame
    };
    // One second in steps of 1/60, so about 60 frames.
    auto settle = [] { engine::Application::Advance(1.0, kFrame); };  // pop-in tweens run out
    // One cycle first: the pools (dialog object, mask) fill once.
    open();
    close();
    settle();
    // The baseline comes after the warm-up cycle, because objects that stay in a pool would
    // otherwise look like growth.
    const int objects = LiveObjects();
    const int timers = BaseLib::TimerHeap::LiveTimerCount();
    const size_t listeners = Hotfix::EventSupport::LiveListenerCount();
    const int tweens = engine::Tweens::ActiveCount();
    // Fired and waiting routines are added together, so one that merely passes from one group to
    // the other does not change the sum.
    const size_t routines = engine::Routines::FiredCount() + engine::Routines::PendingWaitCount();
    bool shownEveryTime = true;
    for (auto _ : state) {
        open();
        state.PauseTiming();
        // Once false it stays false, so a single failure in 1000 cycles still changes the label.
        // Exactly one listener is expected: 0 means that this dialog did not subscribe, 2 that an
        // earlier one is still listening.
        shownEveryTime = shownEveryTime && current->IsShow() && BenchModel().ListenerCount("ItemEvent.ItemChange") == 1;
        // Closing happens while the clock is stopped, so that only opening is measured.
        close();
        state.ResumeTiming();
    }
    // Brings tweens and deferred work to the same resting state as at the baseline; without it,
    // the tweens of the last dialog could pass for a leak.
    settle();
    // Growth over the whole run, not per cycle: one object left behind each time would show as
    // 1000.
    state.counters["objects_growth"] = LiveObjects() - objects;
    state.counters["timers_growth"] = BaseLib::TimerHeap::LiveTimerCount() - timers;
    // Converted before subtracting, because size_t cannot go below zero: 4 - 5 would wrap to a
    // huge number, while the doubles give -1. The routines counter does the same.
    state.counters["listeners_growth"] = static_cast<double>(Hotfix::EventSupport::LiveListenerCount()) - static_cast<double>(listeners);
    state.counters["tweens_growth"] = engine::Tweens::ActiveCount() - tweens;
    state.counters["routines_growth"] = static_cast<double>(engine::Routines::FiredCount() + engine::Routines::PendingWaitCount()) -
                                        static_cast<double>(routines);
    // An absolute count of the masks waiting for reuse, unlike the growth counters above.
    state.counters["masks_free"] = static_cast<double>(Hotfix::AlertDialogView::FreeMaskCount());
    state.SetLabel(shownEveryTime ? "launch + first frame (close untimed)" : "A DIALOG FAILED TO SHOW");
}
// The iteration count is fixed, so the growth counters of different runs can be compared directly.
BENCHMARK(BM_DialogOpenClose)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame200(benchmark::State& state) {
    World w;
    // World's source ignores the name and supplies the 200-element layout.
    engine::GameObject* screen = engine::Layouts::Instantiate("Screen");
    // Three frames let starts and the first layout pass finish, so that their allocations fall
    // before the reading on the next line.
    engine::Application::RunFrames(3, kFrame);
    const uint64_t before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        engine::Application::RunFrame(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocs.load() - before) / static_cast<double>(frames ? frames : 1);
    // A 0 here tells that the layout was not instantiated and that the frames measured ran without
    // it. The screen is left for World's destructor to clear.
    state.counters["elements"] = screen ? CountElements(screen->transform()) : 0;
}
BENCHMARK(BM_IdleFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
