// UI costs with a 500-element layout: parsing and validating it, instantiating it, hit tests over
// it, and an idle frame (canvas updates, layout pass, event system) with heap allocations per frame.
#include "support/AllocCounter.h"
#include "support/ListRows.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/FrameLoop/Application.h"
#include "engine/Platform/Device.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Log.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/LayoutAsset.h"
#include "engine/UI/Layouts.h"


namespace {

// A screen: canvas, a full-screen list of 99 rows in a vertical layout group, each row an image
// with a button, an icon, a rich-text label, a count text and a badge: 3 + 99 * 5 = 498 elements, plus
// an inactive dialog mask with its title = 500.
std::string ScreenLayout() {
    // The braces fill ListRowLook by position: row height 150, icon size 120 at x -400, then five
    // values for the name, five for the count and three for the badge. Reordering that struct's
    // fields would silently change this screen. The placeholder in the name is filled with the row
    // number by ListRowsJson.
    const std::string rows = bench::ListRowsJson(99, {150, 120, -400, "RichText", "<color=#FFD700>Item {}</color>", 20, 60, 40, 0, -30, 600, 40, 30, 450, 50, 40});
    // In this format string doubled braces produce single ones in the JSON. The one real
    // placeholder is the children array of Content, which receives the rows; their own braces are
    // not parsed again because they arrive as an argument.
    return fmt::format(R"({{"root": {{"name": "Screen",
  "components": [{{"type": "Canvas"}}, {{"type": "CanvasScaler", "fields": {{"matchWidthOrHeight": 1}}}},
                 {{"type": "GraphicRaycaster"}}],
  "children": [
   {{"name": "List", "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    "components": [{{"type": "Image"}}, {{"type": "RectMask2D"}},
                   {{"type": "ScrollRect", "fields": {{"content": "List/Content", "horizontal": false}}}}],
    "children": [{{"name": "Content", "rect": {{"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}},
      "components": [{{"type": "VerticalLayoutGroup", "fields": {{"spacing": 10, "childForceExpandHeight": false}}}},
                     {{"type": "ContentSizeFitter", "fields": {{"verticalFit": "PreferredSize"}}}}],
      "children": [{}]}}]}},
   {{"name": "Mask", "active": false, "rect": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    "components": [{{"type": "Image", "fields": {{"color": [0, 0, 0, 0.5]}}}}],
    "children": [{{"name": "Title", "components": [{{"type": "Text", "fields": {{"text": "Title"}}}}]}}]}}]}}}})",
                       rows);
}

// Gives each benchmark a fresh engine whose layout source answers every name with the same screen.
// The source captures this object's address, so a Setup must stay where it was built and live as
// long as layouts are loaded.
struct Setup {
    Setup() {
        engine::Log::SetEcho(false);
        engine::Application::Reset();
        engine::Device::ResetForTests();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        text = ScreenLayout();
        // The text must be built before a load asks for it. Each request gets its own copy.
        engine::Layouts::SetSource([this](const std::string&) { return std::optional<std::string>(text); });
    }
    ~Setup() {
        engine::Application::Reset();
        // Removes the source while the text it refers to still exists, since members are destroyed
        // only after this body ends.
        engine::Layouts::SetSource({});
    }
    std::string text;
};

// Counts the given node and, depth first, the nodes below it. The pointer must not be null.
int CountElements(const engine::Transform* t) {
    int n = 1;
    for (int i = 0; i < t->ChildCount(); ++i) n += CountElements(t->GetChild(i));
    return n;
}

// Parses the text directly, without going through the layout source. The asset is destroyed at the
// end of each pass, so its teardown is timed too.
void BM_ParseLayout500(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        auto asset = engine::LayoutAsset::Parse(s.text, "Screen");
        benchmark::DoNotOptimize(asset);
    }
}
BENCHMARK(BM_ParseLayout500)->Unit(benchmark::kMicrosecond);

void BM_InstantiateLayout500(benchmark::State& state) {
    Setup s;
    // Loaded once outside the loop, so the timed part is instantiation without the parse.
    auto asset = engine::Layouts::Load("Screen");
    int elements = 0;
    for (auto _ : state) {
        engine::GameObject* go = engine::Layouts::Instantiate(*asset);
        state.PauseTiming();
        // Counting and destroying run with the clock stopped. The count from the last pass is
        // reported, which shows whether the screen still has the 500 elements that the benchmark's
        // name promises.
        elements = CountElements(go->transform());
        engine::DestroyImmediate(go);
        // Lets the scene drop its pending-start entries (a frame always follows in real use).
        engine::Application::RunFrame(0);
        state.ResumeTiming();
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_InstantiateLayout500)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll500(benchmark::State& state) {
    Setup s;
    engine::Layouts::Instantiate("Screen");
    engine::Application::RunFrame(1.0f / 60);  // layout done
    // One vector serves all calls, so its buffer can be reused and the allocation figure reflects
    // the hit test more than the result list.
    std::vector<engine::RaycastResult> hits;
    size_t total = 0;
    int i = 0;
    long before = g_allocs.load();
    long calls = 0;
    for (auto _ : state) {
        // Steps the point over x from 100 to 979 and y from 100 to 1819 without random numbers.
        // For i = 30 the offsets are 1110 % 880 = 230 and 2730 % 1720 = 1010, giving the point
        // (330, 1110).
        engine::Vector2 p{static_cast<float>(100 + (i * 37) % 880), static_cast<float>(100 + (i * 91) % 1720)};
        ++i;
        engine::EventSystem::RaycastAll(p, hits);
        total += hits.size();
        ++calls;
    }
    state.counters["hits_per_test"] = static_cast<double>(total) / static_cast<double>(calls ? calls : 1);
    state.counters["allocs_per_test"] = static_cast<double>(g_allocs.load() - before) / static_cast<double>(calls ? calls : 1);
}
BENCHMARK(BM_RaycastAll500)->Unit(benchmark::kMicrosecond);

void BM_TapFrame500(benchmark::State& state) {
    Setup s;
    engine::Layouts::Instantiate("Screen");
    engine::Application::RunFrame(1.0f / 60);
    for (auto _ : state) {
        engine::Input::FeedPointerDown(0, {540, 1700});
        // A frame must run between the press and the release, so that the two are handled in
        // separate frames. One iteration therefore costs two frames.
        engine::Application::RunFrame(1.0f / 60);
        engine::Input::FeedPointerUp(0, {540, 1700});
        engine::Application::RunFrame(1.0f / 60);
    }
    state.SetLabel("press frame + release frame");
}
BENCHMARK(BM_TapFrame500)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame500(benchmark::State& state) {
    Setup s;
    engine::Layouts::Instantiate("Screen");
    // Runs the first frames before the counter is read, so that work done once after instantiation
    // does not count as idle cost.
    engine::Application::RunFrames(3, 1.0f / 60);
    long before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        engine::Application::RunFrame(1.0f / 60);
        ++frames;
    }
    // The divisor falls back to 1 so that a run without frames does not divide by zero.
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocs.load() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_IdleFrame500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
