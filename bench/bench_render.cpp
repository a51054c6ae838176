// The desktop renderer with a 500-element layout (a 10 x 10 grid of cards, each a nine-sliced
// background and an icon from one atlas, a rich-text label, and a health bar's frame and fill from
// another atlas):
//   BM_BuildDrawList500   the renderer's own work: the draw list (what is drawn, in which batches)
//                         for one frame, with draw calls, vertices and texture switches per frame
//   BM_SoftwareFrame500   a whole frame in a window under Xvfb with SDL's software renderer (run it
//                         through tests/support/with_xvfb.sh; skipped without a display)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Desktop/DesktopPlatform.h"
#include "engine/Desktop/DrawListBuilder.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Platform/Device.h"
#include "engine/Platform/Log.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RichText.h"

namespace {

engine::Image* AddImage(engine::Transform* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                        const char* atlas, const char* sprite) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    auto* img = go->AddComponent<engine::Image>();
    img->SetSprite(atlas, sprite);
    return img;
}

// 100 cards of 5 elements: 500 drawn elements under one canvas.
struct Grid {
    Grid() {
        engine::Log::SetEcho(false);
        engine::Application::Reset();
        engine::Device::ResetForTests();
        engine::Sprite::SetResolver([](const std::string& atlas, const std::string& name) {
            const bool bar = name.rfind("hp", 0) == 0;
            const engine::Vector4 border = name == "btn_blue" || name == "hp_bg" ? engine::Vector4{4, 4, 4, 4} : engine::Vector4{};
            return std::make_shared<const engine::Sprite>(atlas, name, bar ? engine::Vector2{116, 12} : engine::Vector2{64, 64}, border);
        });
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
        canvas->AddComponent<engine::Canvas>();
        for (int i = 0; i < 100; ++i) {
            const engine::Vector2 c{-486.0f + 108 * static_cast<float>(i % 10), 855.0f - 190 * static_cast<float>(i / 10)};
            engine::Image* bg = AddImage(canvas->transform(), "Card", c, {100, 180}, "Common", "btn_blue");
            bg->SetType(engine::Image::Type::Sliced);
            AddImage(bg->transform(), "Icon", {0, 30}, {64, 64}, "Common", "icon_gold");
            engine::GameObject* label = engine::GameObject::CreateUI("Label", bg->transform());
            static_cast<engine::RectTransform*>(label->transform())->SetSizeDelta({100, 30});
            auto* text = label->AddComponent<engine::RichText>();
            text->SetText(fmt::format("<color=#FFD700>Lv</color> {}", i));
            text->SetFontSize(22);
            engine::Image* frame = AddImage(bg->transform(), "HpBg", {0, -60}, {90, 14}, "Game", "hp_bg");
            frame->SetType(engine::Image::Type::Sliced);
            engine::Image* fill = AddImage(frame->transform(), "Hp", {0, 0}, {86, 10}, "Game", "hp_green");
            fill->SetType(engine::Image::Type::Filled);
            fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
            fill->SetFillAmount(0.25f + 0.0075f * static_cast<float>(i));
        }
        engine::Application::RunFrame(1.0f / 60);
    }
    ~Grid() {
        engine::Application::Reset();
        engine::Sprite::SetResolver({});
    }
};

void Report(benchmark::State& state, const engine::DrawStats& s) {
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["vertices"] = s.vertices;
    state.counters["texture_switches"] = s.textureSwitches;
    state.counters["text_runs"] = s.textRuns;
}

void BM_BuildDrawList500(benchmark::State& state) {
    Grid grid;
    engine::DrawListBuilder builder;
    engine::DrawList list;
    engine::SpriteSheet sheet;
    for (auto _ : state) {
        builder.Build(list, sheet);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    Report(state, list.Stats());
}
BENCHMARK(BM_BuildDrawList500)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame500(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run through tests/support/with_xvfb.sh");
        return;
    }
    Grid grid;
    engine::DesktopPlatform desktop;
    engine::DesktopPlatform::Options o;
    o.vsync = false;
    o.sound = false;
    if (!desktop.Open(o)) {
        state.SkipWithError("the window does not open");
        return;
    }
    engine::Application::RunFrame(1.0f / 60);
    desktop.Present();  // first frame: atlas pages and text textures made
    for (auto _ : state) {
        engine::Application::RunFrame(1.0f / 60);
        desktop.Present();
    }
    Report(state, desktop.LastStats());
}
BENCHMARK(BM_SoftwareFrame500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
