// Target queries of the battle manager over 100 live monsters with 3 hit points each (the content's
// monster model), against the bare loop over the same 300 points that any such query has to make
// (the floor). Each iteration runs 1,000 queries at positions spread over the lane. The counters
// give the heap allocations per query: 0 for the queries whose caller keeps no list (the forms
// that fill a caller's buffer, nearest, random).
//
// Run from the build folder: bench/bench_battle_queries (it reads <build>/content).
#include "support/AllocCounter.h"
#include "support/BattleContent.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "Game/Data/HeroData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Monster.h"
#include "engine/FrameLoop/Application.h"

namespace {

using engine::Vector3;
using Game::BattleManager;
using Game::RangeType;

constexpr int kMonsters = 100;
constexpr int kQueries = 1000;

struct Field {
    std::vector<Vector3> queries;
    std::vector<Vector3> hitPoints;  // 3 per monster, in list order (the floor's input)
    bool ready = false;
};

float Next(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
}

Field& SetUp() {
    static Field field;
    if (field.ready) return field;
    StartBattleContent("bench_battle_queries");
    BattleManager& bm = BattleManager::Instance();
    bm.Init();
    uint32_t seed = 4242;
    for (int i = 0; i < kMonsters; ++i) {
        Game::FighterDataBase::MonsterMoveData move;
        Vector3 pos(Next(seed) * 12 - 5, 0, Next(seed) * 6);
        move.MovePosList = {pos, Vector3(-6, 0, pos.z)};
        auto data = Game::MonsterData::Create(bm.GenUid(), 1001, std::move(move));
        Game::AttributeMap attrs;
        attrs.Set(Game::AttributeType::Hp, 100);
        data->InitConfig("monster_1001", "", 1, attrs, nullptr, i % 25 == 0 ? 2 : 0, 0);
        bm.AddMonster(data);
    }
    for (int i = 0; i < kMonsters + 20 && bm.GetMonsterNum() < kMonsters; ++i) {
        bm.Update(0.02f);
        engine::Application::RunFrame(0.02f);
    }
    if (bm.GetMonsterNum() != kMonsters) {
        std::fprintf(stderr, "bench_battle_queries: %d of %d monsters listed\n", bm.GetMonsterNum(), kMonsters);
        std::exit(1);
    }
    for (const auto& m : bm.AllMonsters()) {
        // The three hit points of the model, as the queries see them.
        Vector3 p = m->Pos();
        field.hitPoints.push_back(p);
        field.hitPoints.push_back(p + Vector3(-0.3f, 0, 0));
        field.hitPoints.push_back(p + Vector3(0, 0, 0.4f));
    }
    for (int i = 0; i < kQueries; ++i) field.queries.push_back(Vector3(Next(seed) * 14 - 6, 0, Next(seed) * 6));
    for (int i = 0; i < 4; ++i) {
        auto hero = Game::HeroData::Create(bm.GenUid(), 101 + i, Vector3(-5.5f, 0, 1.3f * static_cast<float>(i)));
        Game::HeroData::ConfigArgs args;
        args.ModelRes = "hero_1001";
        args.Attrs.Set(Game::AttributeType::Hp, 100);
        args.SkillList = {{1001, 0}};
        hero->InitConfig(args);
        engine::Task<bool> add = bm.AddHero(hero);
        for (int f = 0; f < 10 && !add.IsDone(); ++f) engine::Application::RunFrame(0.02f);
    }
    field.ready = true;
    return field;
}

void ReportAllocs(benchmark::State& state, uint64_t before) {
    const double queries = static_cast<double>(state.iterations()) * kQueries;
    state.counters["allocs/query"] = static_cast<double>(g_allocs.load() - before) / queries;
    state.counters["time/query"] = benchmark::Counter(queries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: the nearest of each monster's three points and the range test, nothing else.
void BM_BareLoopOverHitPoints(benchmark::State& state) {
    Field& f = SetUp();
    std::vector<int> taken;
    taken.reserve(kMonsters);
    const float range = 3;
    const uint64_t before = g_allocs.load();
    for (auto _ : state) {
        for (const Vector3& q : f.queries) {
            taken.clear();
            for (int m = kMonsters; m-- > 0;) {
                float best = 3.4e38f;
                for (int k = 0; k < 3; ++k) {
                    const Vector3 d = f.hitPoints[static_cast<size_t>(m * 3 + k)] - q;
                    best = std::fmin(best, d.SqrMagnitude());
                }
                if (std::sqrt(best) - 0.1f <= range) taken.push_back(m);
            }
            benchmark::DoNotOptimize(taken.data());
        }
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_BareLoopOverHitPoints)->Unit(benchmark::kMicrosecond);

void BM_FindRangeMonstersIntoBuffer(benchmark::State& state) {
    Field& f = SetUp();
    BattleManager& bm = BattleManager::Instance();
    std::vector<Game::Monster*> out;
    out.reserve(kMonsters);
    const auto type = static_cast<RangeType>(state.range(0));
    const uint64_t before = g_allocs.load();
    for (auto _ : state) {
        for (const Vector3& q : f.queries) {
            bm.FindRangeMonsters(q, 3, type, {}, out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_FindRangeMonstersIntoBuffer)->Arg(0)->Arg(2)->ArgName("rangeType")->Unit(benchmark::kMicrosecond);

void BM_FindNearestMonster(benchmark::State& state) {
    Field& f = SetUp();
    BattleManager& bm = BattleManager::Instance();
    const uint64_t before = g_allocs.load();
    for (auto _ : state)
        for (const Vector3& q : f.queries) benchmark::DoNotOptimize(bm.FindNearestMonster(q, 3, RangeType::Circle));
    ReportAllocs(state, before);
}
BENCHMARK(BM_FindNearestMonster)->Unit(benchmark::kMicrosecond);

void BM_FindRandomMonster(benchmark::State& state) {
    Field& f = SetUp();
    BattleManager& bm = BattleManager::Instance();
    const uint64_t before = g_allocs.load();
    for (auto _ : state)
        for (const Vector3& q : f.queries) benchmark::DoNotOptimize(bm.FindRandomMonster(q, 3, RangeType::Circle));
    ReportAllocs(state, before);
}
BENCHMARK(BM_FindRandomMonster)->Unit(benchmark::kMicrosecond);

// The form that hands the caller a new list (one allocation per query that finds something).
void BM_FindRangeMonstersNewList(benchmark::State& state) {
    Field& f = SetUp();
    BattleManager& bm = BattleManager::Instance();
    const uint64_t before = g_allocs.load();
    for (auto _ : state)
        for (const Vector3& q : f.queries) benchmark::DoNotOptimize(bm.FindRangeMonsters(q, 3, RangeType::Circle));
    ReportAllocs(state, before);
}
BENCHMARK(BM_FindRangeMonstersNewList)->Unit(benchmark::kMicrosecond);

void BM_CheckClickBoosterGuide(benchmark::State& state) {
    SetUp();
    BattleManager& bm = BattleManager::Instance();
    static bool grouped = false;
    if (!grouped) {
        grouped = true;
        for (size_t i = 0; i + 1 < bm.AllMonsters().size(); i += 2)
            bm.AddMonsterGroup({bm.AllMonsters()[i]->FighterData()->UnitUid, bm.AllMonsters()[i + 1]->FighterData()->UnitUid});
    }
    const uint64_t before = g_allocs.load();
    for (auto _ : state)
        for (int i = 0; i < kQueries; ++i) benchmark::DoNotOptimize(bm.CheckClickBoosterGuide());
    ReportAllocs(state, before);
}
BENCHMARK(BM_CheckClickBoosterGuide)->Unit(benchmark::kMicrosecond);

// One battle step over the 100 monsters and 4 heroes (nothing casts yet): the step itself must not
// allocate once the battle runs.
void BM_BattleStep(benchmark::State& state) {
    SetUp();
    BattleManager& bm = BattleManager::Instance();
    for (int i = 0; i < 200; ++i) {  // past the arrival effects
        bm.Update(0.02f);
        engine::Application::RunFrame(0.02f);
    }
    const uint64_t before = g_allocs.load();
    for (auto _ : state) bm.Update(0.02f);
    state.counters["allocs/step"] = static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
