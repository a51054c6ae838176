// The whole frame of the fight under stress (support/FightStress.h, the 10-hero fight of
// bench_battle_fight) with the battle window open over it:
//   BM_FightStepOnly   the battle step and the engine frame alone, the base of the ratio
//   BM_BattleFrame     the same fight with the battle window shown on the content's layouts: each
//                      kill updates the HUD (kill counter, experience bar and percent) and launches
//                      an experience orb, the engine frame runs the canvas and layout pass and the
//                      orb flights, and the desktop draw list is built headless every step
// BM_BattleFrame reports frame_us (microseconds per frame), ratio (frame over the step alone) and
// allocs/step (heap allocations per frame after the warm-up), and the draw list's share of both
// (drawlist_us, drawlist_allocs/step) with its figures. The ratio needs BM_FightStepOnly run first
// in the same program (it is missing when a filter leaves that one out).
//
// Run from the build folder: bench/bench_battle_frame (it reads <build>/content and the source
// tree's layouts).
#include "support/AllocCounter.h"
#include "support/FightStress.h"

#include "BaseLib/ConfigHelper/ConfigManager.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "Hotfix/Config/ConfigGenerator.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Desktop/DrawListBuilder.h"
#include "engine/Platform/Paths.h"
#include "engine/Rendering/Camera.h"
#include "engine/Routines/Routines.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/Layouts.h"

namespace {

constexpr int32_t kStressSkill = 1015;
double g_stepOnlyUs = 0;  // BM_FightStepOnly's time per step, for the ratio

void BM_FightStepOnly(benchmark::State& state) {
    fightstress::RunFightStress(state, "bench_battle_frame", 10, [](int) { return kStressSkill; });
    g_stepOnlyUs = state.counters["us/step"];
}
BENCHMARK(BM_FightStepOnly)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The screen root from the content's layouts, the content's game tables (the window's texts and
// sounds), a main camera over the lanes (the orbs start at a monster's screen point) and the battle
// window shown over a bare run (the run's counters are set by the frame, as its kills would set
// them); ends the program when the tables do not load or the window does not show.
Hotfix::GameWindow* OpenBattleWindow() {
    static Hotfix::GameWindow* window = nullptr;
    if (window) return window;
    if (!battlesim::BattleHarness::IsStartedUp()) StartBattleContent("bench_battle_frame");
    Hotfix::ConfigGenerator::AddAllConfigs();
    engine::Task<bool> load = BaseLib::ConfigManager::Instance().LoadConfig();
    for (int i = 0; i < 500 && !load.IsDone(); ++i) {
        engine::Routines::WaitForWorkers();
        engine::Application::RunFrame(fightstress::kStep);
    }
    if (!load.IsDone() || !load.Result()) {
        std::fprintf(stderr, "bench_battle_frame: the content's tables do not load\n");
        std::exit(1);
    }
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    // Above the middle of the field, looking down on the lanes.
    eye->transform()->SetPosition(engine::Vector3(0.5f, 18, 5.85f));
    eye->transform()->SetLocalEulerAngles(engine::Vector3(90, 0, 0));
    eye->AddComponent<engine::Camera>();
    engine::DontDestroyOnLoad(eye);
    BaseLib::RegisterUIComponents();
    engine::Paths::SetContentRoot(LB_SOURCE_DIR "/content");
    engine::Layouts::SetSource({});
    engine::GameObject* uiRoot = engine::Layouts::Instantiate("UIRoot");
    if (!uiRoot) {
        std::fprintf(stderr, "bench_battle_frame: no UIRoot layout\n");
        std::exit(1);
    }
    engine::DontDestroyOnLoad(uiRoot);
    engine::InstallLayoutContentLoader();
    Hotfix::ScreensInstall::Install();
    Hotfix::UIWindowHelper::Init();
    Hotfix::GameModel::Instance();
    engine::Task<> open = Hotfix::WindowManager::Instance().OpenWindow(Hotfix::GameWindow::kWindowId);
    for (int f = 0; f < 100 && !open.IsDone(); ++f) engine::Application::RunFrame(fightstress::kStep);
    window = Hotfix::WindowManager::Instance().GetWindow<Hotfix::GameWindow>(Hotfix::GameWindow::kWindowId);
    if (!open.IsDone() || !window || !window->IsShow() || !window->ObservedRun()) {
        std::fprintf(stderr, "bench_battle_frame: the battle window does not show over the run\n");
        std::exit(1);
    }
    return window;
}

void BM_BattleFrame(benchmark::State& state) {
    engine::DrawListBuilder builder;
    engine::DrawList list;
    engine::SpriteSheet sheet;
    // Before the battle's set-up: the battle takes its cameras when it starts.
    Hotfix::GameWindow* window = OpenBattleWindow();
    int kills = 0;
    int step = 0;
    uint64_t listAllocs = 0;  // the draw list's share of the measured steps' allocations
    std::chrono::steady_clock::duration listTime{};
    const auto frameWork = [&](const fightstress::Waves& waves) {
        Game::BattleManager& bm = Game::BattleManager::Instance();
        Hotfix::GameModel& run = *Hotfix::GameModel::Existing();
        const int present = bm.GetMonsterNum() + bm.GetMonsterQueueNum() + bm.GetLoadingMonsterNum();
        run.TotalMonster = waves.Added();
        // The kill event's work: the counter, the bar, and an orb from the dying monster.
        for (const int now = waves.Added() - present; kills < now; ++kills) {
            run.KillMonster = kills + 1;
            window->UpdateMonsterNum();
            window->OnShowExp(engine::Vector3(0, 0, fightstress::kLane * static_cast<float>(kills % 10)), 1.0f);
            window->UpdateExp();
        }
        const uint64_t a0 = g_allocs.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        builder.Build(list, sheet);
        if (step++ >= fightstress::kWarmUpSteps) {
            listTime += std::chrono::steady_clock::now() - t0;
            listAllocs += g_allocs.load(std::memory_order_relaxed) - a0;
        }
        benchmark::DoNotOptimize(list.Vertices().data());
    };
    fightstress::RunFightStress(state, "bench_battle_frame", 10, [](int) { return kStressSkill; }, {}, frameWork);
    const double frameUs = state.counters["us/step"];
    state.counters["frame_us"] = frameUs;
    if (g_stepOnlyUs > 0) state.counters["ratio"] = frameUs / g_stepOnlyUs;
    state.counters["kills"] = kills;
    const double measured = fightstress::kSteps - fightstress::kWarmUpSteps;
    state.counters["drawlist_us"] = std::chrono::duration<double, std::micro>(listTime).count() / measured;
    state.counters["drawlist_allocs/step"] = static_cast<double>(listAllocs) / measured;
    state.counters["orbs"] = window ? window->OrbsInFlight() : 0;
    state.counters["draw_calls"] = list.Stats().drawCalls;
    state.counters["vertices"] = list.Stats().vertices;
    state.counters["text_runs"] = list.Stats().textRuns;
}
BENCHMARK(BM_BattleFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
