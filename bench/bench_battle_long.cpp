// The long battle and the battle after battle, with the casts that hold effects and tick buffs:
// 12 heroes (strikes that switch targets and chain, stunning strikes, breaths that slow and
// freeze, stopping and piercing beams with poison and attack buffs, pulses, a bullet skill with
// burning) on six lanes against waves that keep 40 to 60 monsters alive, under rapid fire.
//
//   BM_LongBattle: 30 minutes of battle time (90000 steps). Reported: battle seconds per second
//     of real time, the per-step time (mean, median, 99th percentile, worst), heap allocations per
//     step after the first minute (steady state), the mean numbers of monsters, buff actions and
//     effects, and what was left after Dispose.
//   BM_ConsecutiveBattles: 50 battles of one minute each, Init to Dispose. After every Dispose the
//     routines, waits, tweens, effects, pooled models, units, held damage reports and pending
//     releases must be back to where they were before the first battle: "left" sums what was not.
//     The peak resident size after the first and after the last battle shows whether memory
//     stays flat.
//
// Run from the build folder: bench/bench_battle_long (it reads <build>/content).
#include "support/AllocCounter.h"
#include "support/BattleContent.h"
#include "support/FightStress.h"
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Game/Config/BuffConfig.h"
#include "Game/Config/SkillConfig.h"
#include "Game/Data/DamageReport.h"
#include "Game/Data/HeroData.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/ModelResPool.h"
#include "Game/Skill/SkillActionBase.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"

namespace {

using engine::Vector3;
using Game::BattleManager;

constexpr float kStep = 0.02f;
constexpr float kLane = 1.3f;
constexpr int kLanes = 6;
// skill, search type: the strikes switch targets and need a search of their own.
constexpr std::pair<int32_t, int32_t> kMix[] = {{1201, 1}, {1202, 1}, {1203, 0}, {1204, 0}, {1205, 0}, {1206, 0},
                                                {1207, 1}, {1002, 0}, {1201, 1}, {1203, 0}, {1204, 0}, {1205, 0}};

void StepBattle() {
    BattleManager::Instance().Update(kStep);
    engine::Application::RunFrame(kStep);
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void AddMonster(int lane, int wave) {
    BattleManager& bm = BattleManager::Instance();
    const float z = static_cast<float>(lane) * kLane;
    const float x = 6.5f - 0.6f * static_cast<float>(wave % 6);
    Game::FighterDataBase::MonsterMoveData move;
    move.MovePosList = {Vector3(x, 0, z), Vector3(-6, 0, z)};
    auto data = Game::MonsterData::Create(bm.GenUid(), 1001, std::move(move));
    Game::AttributeMap attrs;
    attrs.Set(Game::AttributeType::Hp, 700);
    attrs.Set(Game::AttributeType::Attack, 1);
    attrs.Set(Game::AttributeType::MoveSpeed, 0.6f);
    data->InitConfig("monster_1001", "MonsterBehaviour", 1, attrs, nullptr, 0, 0);
    bm.AddMonster(data);
}

void KeepWaves(int& wave) {
    BattleManager& bm = BattleManager::Instance();
    int present = bm.GetMonsterNum() + bm.GetMonsterQueueNum() + bm.GetLoadingMonsterNum();
    if (present >= 40) return;
    while (present + kLanes <= 60) {
        for (int lane = 0; lane < kLanes; ++lane) AddMonster(lane, wave);
        ++wave;
        present += kLanes;
    }
}

void BeginBattle() {
    BattleManager& bm = BattleManager::Instance();
    bm.Init();
    int i = 0;
    for (const auto& [skill, search] : kMix) {
        const int lane = i % kLanes;
        auto hero = Game::HeroData::Create(bm.GenUid(), 101 + i, Vector3(-5.5f + 0.4f * static_cast<float>(i / kLanes), 0,
                                                                          kLane * static_cast<float>(lane)));
        Game::HeroData::ConfigArgs args;
        args.ModelRes = "hero_1001";
        args.BehaviourRes = "HeroBehaviour";
        args.Attrs.Set(Game::AttributeType::Attack, 10);
        args.Attrs.Set(Game::AttributeType::Hp, 1000);
        args.Attrs.Set(Game::AttributeType::AttackRange, 12);
        args.SkillList = {{skill, 0}};
        args.Invincible = true;
        hero->InitConfig(args);
        hero->SearchType = search;
        fightstress::ListHero(hero, "bench_battle_long", i);
        ++i;
    }
    bm.EnableBehaviour();
    bm.HeroRapidFire = 3;
}

// What a battle may leave behind, against the counts before the first battle.
struct Leftovers {
    size_t fired = 0, waits = 0;
    int tweens = 0;
    static Leftovers Now() {
        return {engine::Routines::FiredCount(), engine::Routines::PendingWaitCount(), engine::Tweens::ActiveCount()};
    }
    // The sum of what is left; each kind that is not back is named on stderr.
    size_t LeftSince(const Leftovers& base) const {
        BattleManager& bm = BattleManager::Instance();
        const std::pair<const char*, size_t> counts[] = {
            {"effects", bm.EffectCount()},
            {"battle routines", bm.Scope().Count()},
            {"pending releases", bm.PendingReleaseCount()},
            {"units listed", bm.AllMonsters().size() + bm.AllHeroes().size() + bm.AllBullets().size()},
            {"pooled models", Game::ModelResPool::PooledCount()},
            {"unit objects", Game::UnitBase::LiveCount()},
            {"damage reports held", Game::DamageReport::TotalCount() - Game::DamageReport::PoolCount()},
            {"routines", fired > base.fired ? fired - base.fired : 0},
            {"waits", waits > base.waits ? waits - base.waits : 0},
            {"tweens", tweens > base.tweens ? static_cast<size_t>(tweens - base.tweens) : 0}};
        size_t left = 0;
        for (const auto& [what, n] : counts) {
            if (n != 0) std::fprintf(stderr, "bench_battle_long: %zu %s left\n", n, what);
            left += n;
        }
        return left;
    }
};

void EndBattle() {
    BattleManager& bm = BattleManager::Instance();
    bm.Dispose();
    bm.ReleasePending();
    // Destroyed objects go at the end of a frame; a tween whose target went ends at its next tick.
    engine::Application::RunFrame(kStep);
    engine::Application::RunFrame(kStep);
}

Leftovers& Baseline() {
    static Leftovers base = [] {
        StartBattleContent("bench_battle_long");
        return Leftovers::Now();
    }();
    return base;
}

void BM_LongBattle(benchmark::State& state) {
    constexpr int kSteps = 90000;   // 30 minutes
    constexpr int kWarmUp = 3000;   // the first minute fills the pools
    const Leftovers& base = Baseline();
    std::vector<double> stepUs(kSteps);
    double monsters = 0, buffs = 0, effects = 0, seconds = 0;
    uint64_t allocs = 0;
    size_t left = 0;
    for (auto _ : state) {
        BeginBattle();
        int wave = 0;
        uint64_t before = 0;
        monsters = buffs = effects = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            if (i == kWarmUp) before = g_allocs.load();
            const auto t0 = std::chrono::steady_clock::now();
            KeepWaves(wave);
            StepBattle();
            stepUs[static_cast<size_t>(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            if (i >= kWarmUp && i % 50 == 0) {
                BattleManager& bm = BattleManager::Instance();
                monsters += bm.GetMonsterNum();
                effects += static_cast<double>(bm.EffectCount());
                for (const auto& m : bm.AllMonsters()) buffs += static_cast<double>(m->BuffActionCount());
            }
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocs = g_allocs.load() - before;
        state.SetIterationTime(seconds);
        EndBattle();
        left = Leftovers::Now().LeftSince(base);
    }
    const double samples = (kSteps - kWarmUp) / 50.0;
    std::sort(stepUs.begin(), stepUs.end());
    state.counters["xRealTime"] = kSteps * kStep / seconds;
    state.counters["us/step"] = seconds * 1e6 / kSteps;
    state.counters["p50_us"] = stepUs[stepUs.size() / 2];
    state.counters["p99_us"] = stepUs[stepUs.size() * 99 / 100];
    state.counters["max_us"] = stepUs.back();
    state.counters["allocs/step"] = static_cast<double>(allocs) / (kSteps - kWarmUp);
    state.counters["monsters"] = monsters / samples;
    state.counters["buffs"] = buffs / samples;
    state.counters["effects"] = effects / samples;
    state.counters["left"] = static_cast<double>(left);
    state.counters["peakRSS_MB"] = PeakRssMb();
}
BENCHMARK(BM_LongBattle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ConsecutiveBattles(benchmark::State& state) {
    constexpr int kBattles = 50;
    constexpr int kSteps = 3000;  // one minute each
    const Leftovers& base = Baseline();
    size_t left = 0;
    double firstRss = 0, lastRss = 0, seconds = 0;
    for (auto _ : state) {
        left = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < kBattles; ++b) {
            BeginBattle();
            int wave = 0;
            for (int i = 0; i < kSteps; ++i) {
                KeepWaves(wave);
                StepBattle();
            }
            EndBattle();
            left += Leftovers::Now().LeftSince(base);
            if (b == 0) firstRss = PeakRssMb();
        }
        lastRss = PeakRssMb();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    state.counters["ms/battle"] = seconds * 1e3 / kBattles;
    state.counters["left"] = static_cast<double>(left);
    state.counters["peakRSS_first_MB"] = firstRss;
    state.counters["peakRSS_last_MB"] = lastRss;
}
// The steady state of the per-step code of beams and buffs: two heroes whose beams (one stopping,
// one piercing) never end, on standing monsters that never die, each hit refreshing a burn that
// ticks every 0.1 s and a slow; no casts, spawns or deaths after the first second. Reported: heap
// allocations per step over 2000 steps after that (the goal is 0).
void BM_BeamAndBuffSteps(benchmark::State& state) {
    Baseline();
    static const bool rows = [] {
        Game::BuffDef burn;
        burn.ID = 2199;
        burn.Type = 1;
        burn.Kind = 1;
        burn.TriggerRate = 1;
        burn.UnitType = 1;
        burn.Interval = 0.1f;
        burn.Duration = -1;
        burn.Damage = 0.1f;
        Game::BuffDef slow = burn;
        slow.ID = 2198;
        slow.Type = 3;
        slow.Kind = 2;
        slow.AttrList = std::vector<Game::AttrListClass>{{"MoveSpeedRate", -0.5f}};
        Game::SkillDef beam;
        beam.ID = 1299;
        beam.SkillType = 2;
        beam.DamageType = 1;
        beam.SkillConfigRes = std::vector<std::string>{"Skill_1204"};
        beam.SkillTime = 0;  // never ends by time
        beam.DamageTime = 0.1f;
        beam.DamageCount = -1;
        beam.SkillDamageBase = 0.01f;
        beam.SkillBuffs = std::vector<int32_t>{2199, 2198};
        return Game::BuffConfig::AddRowForTests(burn) && Game::BuffConfig::AddRowForTests(slow) &&
               Game::SkillConfig::AddRowForTests(beam);
    }();
    if (!rows) {
        state.SkipWithError("the benchmark's rows are taken");
        return;
    }
    double perStep = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        BattleManager& bm = BattleManager::Instance();
        bm.Init();
        hits = 0;
        bm.AddDamageNotifyAction([&hits](Game::DamageReport* report, Vector3) {
            ++hits;
            Game::DamageReport::CollectReport(report);
        });
        std::vector<std::shared_ptr<Game::SkillActionBase>> beams;
        for (int i = 0; i < 2; ++i) {
            auto hero = Game::HeroData::Create(bm.GenUid(), 301 + i, Vector3(-2, 0, kLane * static_cast<float>(i)));
            Game::HeroData::ConfigArgs args;
            args.ModelRes = "hero_1001";
            args.Attrs.Set(Game::AttributeType::Attack, 1);
            args.Attrs.Set(Game::AttributeType::Hp, 1000);
            args.Attrs.Set(Game::AttributeType::LaserThrough, static_cast<float>(i));
            args.SkillList = {{1299, 0}};
            hero->InitConfig(args);
            engine::Task<bool> add = bm.AddHero(hero);
            for (int f = 0; f < 10 && !add.IsDone(); ++f) engine::Application::RunFrame(kStep);
            Game::Hero* unit = bm.GetHeroByUid(hero->UnitUid);
            if (!unit) {
                state.SkipWithError("a hero was not listed");
                return;
            }
            unit->SetPos(hero->Pos);
            for (int m = 0; m < 3; ++m) {
                const float z = kLane * static_cast<float>(i);
                Game::FighterDataBase::MonsterMoveData move;
                move.MovePosList = {Vector3(1.0f + static_cast<float>(m), 0, z), Vector3(-6, 0, z)};
                auto data = Game::MonsterData::Create(bm.GenUid(), 1001, std::move(move));
                Game::AttributeMap attrs;
                attrs.Set(Game::AttributeType::Hp, 1e9f);
                data->InitConfig("monster_1001", "", 1, attrs, nullptr, 0, 0);
                bm.AddMonster(data);
            }
            beams.push_back(unit->CastSkill(hero->SkillDataList.at(0), nullptr, Vector3::Zero()));
        }
        for (int i = 0; i < 50; ++i) StepBattle();
        const uint64_t before = g_allocs.load();
        for (int i = 0; i < 2000; ++i) StepBattle();
        perStep = static_cast<double>(g_allocs.load() - before) / 2000;
        beams.clear();
        EndBattle();
    }
    state.counters["allocs/step"] = perStep;
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_BeamAndBuffSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ConsecutiveBattles)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
