// The fight under stress, shared by the fight benchmarks: heroes in a column, one lane each, under
// permanent rapid fire, against waves that keep a floor of monsters alive on those lanes, stepped
// for five minutes of battle time (15000 steps of 0.02 s: the battle step and the engine frame
// after it, as the host runs them). RunFightStress reports battle seconds per second of real time
// (xRealTime), the per-step time at the median, the 99th percentile and the worst step, heap
// allocations per step after the first 30 s of battle (steady state) and the number of those steps
// that allocated at all (the events of a fight: a hero's death, a first load), and the mean numbers of live
// monsters and bullets; it prints the split of a step after the warm-up into its phases
// (microseconds per step: the battle manager's phase timer, and the engine frame). A caller may add
// its own work to every timed step (afterStep, e.g. a screen over the fight).
//
// The program that includes it includes support/AllocCounter.h first (the allocation counter).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/Data/HeroData.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "engine/FrameLoop/Application.h"
#include "BattleContent.h"

namespace fightstress {

constexpr float kStep = 0.02f;
constexpr int kSteps = 15000;       // five minutes of battle
constexpr int kWarmUpSteps = 1500;  // the first 30 s fill the pools
constexpr float kLane = 1.3f;

// The battle step and the engine frame after it; the frame's time is added to `frameTime`.
inline void StepBattle(std::chrono::steady_clock::duration& frameTime) {
    Game::BattleManager::Instance().Update(kStep);
    const auto t0 = std::chrono::steady_clock::now();
    engine::Application::RunFrame(kStep);
    frameTime += std::chrono::steady_clock::now() - t0;
}

// Waves of one monster per lane whenever fewer than the floor are alive or on their way; they walk
// to x = endX (at the heroes by default, where they strike them).
class Waves {
public:
    Waves(int lanes, int floor, int ceiling, float endX = -6)
        : m_lanes(lanes), m_floor(floor), m_ceiling(ceiling), m_endX(endX) {}
    void Step() {
        Game::BattleManager& bm = Game::BattleManager::Instance();
        int present = bm.GetMonsterNum() + bm.GetMonsterQueueNum() + bm.GetLoadingMonsterNum();
        if (present >= m_floor) return;
        while (present + m_lanes <= m_ceiling) {
            for (int lane = 0; lane < m_lanes; ++lane) Add(lane);
            present += m_lanes;
        }
    }

private:
    // The wave code reuses its records (one the battle has let go of goes back to the record pool,
    // its path list refilled in place) and its names, so the figures hold the battle's own
    // allocations only.
    void Add(int lane) {
        static const std::string kModel = "monster_1001";
        static const std::string kBehaviour = "MonsterBehaviour";
        Game::BattleManager& bm = Game::BattleManager::Instance();
        const float z = static_cast<float>(lane) * kLane;
        const float x = 6.5f - 0.7f * static_cast<float>(m_wave++ % 8);
        Game::FighterDataBase::MonsterMoveData move;
        size_t slot = m_records.size();
        for (size_t i = 0; i < m_records.size(); ++i) {
            if (m_records[i].use_count() == 1) {
                slot = i;
                break;
            }
        }
        if (slot < m_records.size()) {
            std::shared_ptr<Game::MonsterData>& old = m_records[slot];
            if (old->MoveData) move.MovePosList = std::move(old->MoveData->MovePosList);
            Game::MonsterData::Collect(std::move(old));
        }
        move.MovePosList.clear();
        move.MovePosList.push_back(engine::Vector3(x, 0, z));
        move.MovePosList.push_back(engine::Vector3(m_endX, 0, z));
        auto data = Game::MonsterData::Create(bm.GenUid(), 1001, std::move(move));
        Game::AttributeMap attrs;
        attrs.Set(Game::AttributeType::Hp, 900);
        attrs.Set(Game::AttributeType::Attack, 1);
        attrs.Set(Game::AttributeType::MoveSpeed, 0.5f);
        data->InitConfig(kModel, kBehaviour, 1, attrs, nullptr, 0, 0);
        if (slot < m_records.size()) {
            m_records[slot] = data;
        } else {
            m_records.push_back(data);
        }
        bm.AddMonster(data);
    }
    std::vector<std::shared_ptr<Game::MonsterData>> m_records;
    int m_lanes, m_floor, m_ceiling;
    float m_endX;
    int m_wave = 0;

public:
    // Monsters added since the waves began.
    int Added() const { return m_wave; }
};

// Adds a configured hero to the battle and places it at its record's position, running frames
// until the battle has listed it; a hero that is not listed ends the benchmark program.
inline void ListHero(const std::shared_ptr<Game::HeroData>& hero, const char* program, int index) {
    Game::BattleManager& bm = Game::BattleManager::Instance();
    engine::Task<bool> add = bm.AddHero(hero);
    for (int f = 0; f < 10 && !add.IsDone(); ++f) engine::Application::RunFrame(kStep);
    if (!add.IsDone() || !add.Result()) {
        std::fprintf(stderr, "%s: hero %d was not listed\n", program, index);
        std::exit(1);
    }
    if (Game::Hero* unit = bm.GetHeroByUid(hero->UnitUid)) unit->SetPos(hero->Pos);
}

// A new battle with `heroes` heroes of `hp` hit points in the column (invincible for their first
// 5 s), hero i casting skillOf(i).
inline void SetUpBattle(const char* program, int heroes, const std::function<int32_t(int)>& skillOf, float hp) {
    if (!battlesim::BattleHarness::IsStartedUp()) StartBattleContent(program);
    Game::BattleManager& bm = Game::BattleManager::Instance();
    bm.Dispose();
    bm.ReleasePending();
    bm.Init();
    for (int i = 0; i < heroes; ++i) {
        auto hero = Game::HeroData::Create(bm.GenUid(), 101 + i, engine::Vector3(-5.5f, 0, kLane * static_cast<float>(i)));
        Game::HeroData::ConfigArgs args;
        args.ModelRes = "hero_1001";
        args.BehaviourRes = "HeroBehaviour";
        args.Attrs.Set(Game::AttributeType::Attack, 10);
        args.Attrs.Set(Game::AttributeType::Hp, hp);
        args.SkillList = {{skillOf(i), 0}};
        args.Invincible = true;
        hero->InitConfig(args);
        ListHero(hero, program, i);
    }
    bm.EnableBehaviour();
    bm.HeroRapidFire = 10;  // rapid fire for the whole battle
}

// How the fight is set up beyond its heroes' skills.
struct StressOptions {
    float heroHp = 1000;
    float monsterEndX = -6;  // where the monsters stop walking
};

// One iteration per run: the battle of `heroes` heroes and lanes against 6 to 10 monsters a lane.
// `afterStep` runs inside every timed step after the battle step and the engine frame, given the
// waves; its time and allocations count in the step's figures.
inline void RunFightStress(benchmark::State& state, const char* program, int heroes,
                           const std::function<int32_t(int)>& skillOf, StressOptions options = {},
                           const std::function<void(const Waves&)>& afterStep = {}) {
    std::vector<double> stepUs(kSteps);
    double monsters = 0, bullets = 0;
    uint64_t allocs = 0;
    int allocSteps = 0;
    double seconds = 0;
    std::chrono::steady_clock::duration frameTime{};
    Game::StepPhaseTimer& phases = Game::BattleManager::Instance().PhaseTimer();
    for (auto _ : state) {
        SetUpBattle(program, heroes, skillOf, options.heroHp);
        Waves waves(heroes, 6 * heroes, 10 * heroes, options.monsterEndX);
        monsters = bullets = 0;
        allocSteps = 0;
        uint64_t before = 0;
        phases.SetEnabled(false);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            if (i == kWarmUpSteps) {
                before = g_allocs.load();
                phases.Reset();
                phases.SetEnabled(true);
                frameTime = {};
            }
            const uint64_t stepAllocs = g_allocs.load(std::memory_order_relaxed);
            const auto t0 = std::chrono::steady_clock::now();
            waves.Step();
            StepBattle(frameTime);
            if (afterStep) afterStep(waves);
            const auto t1 = std::chrono::steady_clock::now();
            if (i >= kWarmUpSteps && g_allocs.load(std::memory_order_relaxed) != stepAllocs) ++allocSteps;
            stepUs[static_cast<size_t>(i)] = std::chrono::duration<double, std::micro>(t1 - t0).count();
            if (i >= kWarmUpSteps) {
                monsters += Game::BattleManager::Instance().GetMonsterNum();
                bullets += static_cast<double>(Game::BattleManager::Instance().AllBullets().size());
            }
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocs = g_allocs.load() - before;
        phases.SetEnabled(false);
        state.SetIterationTime(seconds);
    }
    const double measured = kSteps - kWarmUpSteps;
    std::sort(stepUs.begin(), stepUs.end());
    state.counters["xRealTime"] = kSteps * kStep / seconds;
    state.counters["p50_us"] = stepUs[stepUs.size() / 2];
    state.counters["p99_us"] = stepUs[stepUs.size() * 99 / 100];
    state.counters["max_us"] = stepUs.back();
    state.counters["us/step"] = seconds * 1e6 / kSteps;
    state.counters["allocs/step"] = static_cast<double>(allocs) / measured;
    state.counters["allocSteps"] = allocSteps;
    state.counters["monsters"] = monsters / measured;
    state.counters["bullets"] = bullets / measured;
    state.counters["heroes"] = static_cast<double>(Game::BattleManager::Instance().AllHeroes().size());
    // The split of a measured step (the timer's own clock reads are in the figures above only).
    std::printf("%s, %d heroes, microseconds per step by phase:", program, heroes);
    for (int p = 0; p < Game::StepPhaseTimer::kPhaseCount; ++p) {
        const auto phase = static_cast<Game::StepPhaseTimer::Phase>(p);
        std::printf(" %s %.1f,", Game::StepPhaseTimer::Name(phase), phases.Seconds(phase) * 1e6 / measured);
    }
    std::printf(" engine frame %.1f\n", std::chrono::duration<double, std::micro>(frameTime).count() / measured);
    Game::BattleManager::Instance().Dispose();
}

}  // namespace fightstress
