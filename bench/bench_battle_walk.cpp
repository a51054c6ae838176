// The walk of the battle step: 100 monsters of mixed movement styles (plain, wave, hop, the wave
// of chargers and burrowers before their trigger, the boss charger's plain walk, a third of them in
// stacked groups of three) walking down the lane with 8 idle heroes, each fighter running its
// behaviour tree. Against it, the bare loop that only moves the same 100 nodes by one step (the
// floor any walk has to pay). The counters give battle seconds per second of real time and heap
// allocations per step (the battle step and the engine frame after it): 0 in steady state.
//
// Run from the build folder: bench/bench_battle_walk (it reads <build>/content).
#include "support/AllocCounter.h"
#include "support/BattleContent.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Game/Data/HeroData.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Monster.h"
#include "engine/FrameLoop/Application.h"

namespace {

using engine::Vector3;
using Game::BattleManager;

constexpr int kMonsters = 100;
constexpr int kHeroes = 8;
constexpr float kStep = 0.02f;

struct Style {
    const char* model;
    int32_t moveType;
    float moveHeight;
    int32_t bossType;
};
// Slow enough that none reaches a trigger or the heroes while measured: the walk is all there is.
constexpr float kSpeed = 0.005f;
const Style kStyles[] = {{"monster_1001", 0, 0, 0},   {"monster_1002", 1, 0.6f, 0}, {"monster_1003", 2, 1.0f, 0},
                         {"monster_1004", 3, 0.5f, 0}, {"monster_1005", 4, 0, 2},    {"monster_1006", 5, 0.5f, 0}};

void StepBattle() {
    BattleManager::Instance().Update(kStep);
    engine::Application::RunFrame(kStep);
}

bool SetUp() {
    static bool ready = false;
    if (ready) return true;
    StartBattleContent("bench_battle_walk");
    BattleManager& bm = BattleManager::Instance();
    bm.Init();
    for (int i = 0; i < kHeroes; ++i) {
        auto hero = Game::HeroData::Create(bm.GenUid(), 101 + i, Vector3(-5.5f, 0, 1.3f * static_cast<float>(i)));
        Game::HeroData::ConfigArgs args;
        args.ModelRes = "hero_1001";
        args.BehaviourRes = "HeroBehaviour";
        args.Attrs.Set(Game::AttributeType::Hp, 100);
        hero->InitConfig(args);
        engine::Task<bool> add = bm.AddHero(hero);
        for (int f = 0; f < 10 && !add.IsDone(); ++f) engine::Application::RunFrame(kStep);
    }
    std::vector<int64_t> group;
    for (int i = 0; i < kMonsters; ++i) {
        const Style& s = kStyles[i % 6];
        const float z = static_cast<float>(i % 8) * 1.3f;
        Game::FighterDataBase::MonsterMoveData move;
        move.MovePosList = {Vector3(6.5f - 0.05f * static_cast<float>(i % 20), 0, z), Vector3(-6, 0, z)};
        move.MoveType = s.moveType;
        move.MoveHeight = s.moveHeight;
        auto data = Game::MonsterData::Create(bm.GenUid(), 1001 + i % 6, std::move(move));
        Game::AttributeMap attrs;
        attrs.Set(Game::AttributeType::Hp, 100);
        attrs.Set(Game::AttributeType::MoveSpeed, kSpeed);
        data->InitConfig(s.model, "MonsterBehaviour", 1, attrs, nullptr, s.bossType, 0);
        // A third of the plain walkers ride in stacks of three.
        if (s.moveType == 0 || i < 33) group.push_back(data->UnitUid);
        if (group.size() == 3) {
            bm.AddMonsterGroup(group);
            group.clear();
        }
        bm.AddMonster(data);
    }
    bm.EnableBehaviour();
    for (int i = 0; i < kMonsters + 100; ++i) StepBattle();
    if (bm.GetMonsterNum() != kMonsters) {
        std::fprintf(stderr, "bench_battle_walk: %d of %d monsters listed\n", bm.GetMonsterNum(), kMonsters);
        std::exit(1);
    }
    ready = true;
    return true;
}

void Report(benchmark::State& state, uint64_t before) {
    const double steps = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(g_allocs.load() - before) / steps;
    state.counters["xRealTime"] = benchmark::Counter(steps * kStep, benchmark::Counter::kIsRate);
}

// The floor: the same 100 nodes moved by a step, back and forth so that they stay on the lane.
void BM_BareMoveLoop(benchmark::State& state) {
    SetUp();
    std::vector<engine::Transform*> nodes;
    for (const auto& m : BattleManager::Instance().AllMonsters()) nodes.push_back(m->UnitTransform.Get());
    float sign = -1;
    const uint64_t before = g_allocs.load();
    for (auto _ : state) {
        const Vector3 step(sign * kSpeed * kStep, 0, 0);
        for (engine::Transform* t : nodes) t->SetLocalPosition(t->LocalPosition() + step);
        sign = -sign;
        benchmark::ClobberMemory();
    }
    Report(state, before);
}
BENCHMARK(BM_BareMoveLoop)->Unit(benchmark::kMicrosecond);

// The battle step with its trees ticked, then the engine frame (routines, tweens) as the host runs
// them.
void BM_WalkStep(benchmark::State& state) {
    SetUp();
    const uint64_t before = g_allocs.load();
    for (auto _ : state) StepBattle();
    Report(state, before);
    if (BattleManager::Instance().GetMonsterNum() != kMonsters) state.SkipWithError("monsters left the lane");
}
BENCHMARK(BM_WalkStep)->Unit(benchmark::kMicrosecond);

// The battle step alone.
void BM_WalkBattleUpdate(benchmark::State& state) {
    SetUp();
    const uint64_t before = g_allocs.load();
    for (auto _ : state) BattleManager::Instance().Update(kStep);
    Report(state, before);
}
BENCHMARK(BM_WalkBattleUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
