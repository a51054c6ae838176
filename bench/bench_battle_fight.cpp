// The fight under stress: 10 heroes with salvo skills (three bullets a volley, three volleys a cast)
// under permanent rapid fire, one lane each, against waves that keep 60 to 100 monsters alive on
// those lanes, a few hundred bullets in flight. One benchmark iteration is five minutes of battle
// time (15000 steps of 0.02 s: the battle step and the engine frame after it, as the host runs
// them). Reported: battle seconds per second of real time (xRealTime), the per-step time at the
// median, the 99th percentile and the worst step, heap allocations per step after the first 30 s of
// battle (steady state), the mean numbers of live monsters and bullets, and the split of a step
// after the warm-up into its phases (microseconds per step: the battle manager's phase timer, and
// the engine frame). The argument doubles everything (20 heroes and lanes, 120 to 200 monsters):
// compare its time per step with the first.
//
// Run from the build folder: bench/bench_battle_fight (it reads <build>/content).
#include "support/AllocCounter.h"
#include "support/BattleContent.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Game/Data/HeroData.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/Hero.h"
#include "Game/Unit/Monster.h"
#include "engine/FrameLoop/Application.h"

namespace {

using engine::Vector3;
using Game::BattleManager;

constexpr float kStep = 0.02f;
constexpr int kSteps = 15000;       // five minutes of battle
constexpr int kWarmUpSteps = 1500;  // the first 30 s fill the pools
constexpr int32_t kStressSkill = 1015;
constexpr float kLane = 1.3f;

// The battle step and the engine frame after it; the frame's time is added to `frameTime`.
void StepBattle(std::chrono::steady_clock::duration& frameTime) {
    BattleManager::Instance().Update(kStep);
    const auto t0 = std::chrono::steady_clock::now();
    engine::Application::RunFrame(kStep);
    frameTime += std::chrono::steady_clock::now() - t0;
}

// Waves of one monster per lane whenever fewer than the floor are alive or on their way.
class Waves {
public:
    Waves(int lanes, int floor, int ceiling) : m_lanes(lanes), m_floor(floor), m_ceiling(ceiling) {}
    void Step() {
        BattleManager& bm = BattleManager::Instance();
        int present = bm.GetMonsterNum() + bm.GetMonsterQueueNum() + bm.GetLoadingMonsterNum();
        if (present >= m_floor) return;
        while (present + m_lanes <= m_ceiling) {
            for (int lane = 0; lane < m_lanes; ++lane) Add(lane);
            present += m_lanes;
        }
    }

private:
    void Add(int lane) {
        BattleManager& bm = BattleManager::Instance();
        const float z = static_cast<float>(lane) * kLane;
        const float x = 6.5f - 0.7f * static_cast<float>(m_wave++ % 8);
        Game::FighterDataBase::MonsterMoveData move;
        move.MovePosList = {Vector3(x, 0, z), Vector3(-6, 0, z)};
        auto data = Game::MonsterData::Create(bm.GenUid(), 1001, std::move(move));
        Game::AttributeMap attrs;
        attrs.Set(Game::AttributeType::Hp, 900);
        attrs.Set(Game::AttributeType::Attack, 1);
        attrs.Set(Game::AttributeType::MoveSpeed, 0.5f);
        data->InitConfig("monster_1001", "MonsterBehaviour", 1, attrs, nullptr, 0, 0);
        bm.AddMonster(data);
    }
    int m_lanes, m_floor, m_ceiling;
    int m_wave = 0;
};

void SetUpBattle(int scale) {
    static bool started = false;
    if (!started) {
        StartBattleContent("bench_battle_fight");
        started = true;
    }
    BattleManager& bm = BattleManager::Instance();
    bm.Dispose();
    bm.ReleasePending();
    bm.Init();
    const int heroes = 10 * scale;
    for (int i = 0; i < heroes; ++i) {
        auto hero = Game::HeroData::Create(bm.GenUid(), 101 + i, Vector3(-5.5f, 0, kLane * static_cast<float>(i)));
        Game::HeroData::ConfigArgs args;
        args.ModelRes = "hero_1001";
        args.BehaviourRes = "HeroBehaviour";
        args.Attrs.Set(Game::AttributeType::Attack, 10);
        args.Attrs.Set(Game::AttributeType::Hp, 1000);
        args.SkillList = {{kStressSkill, 0}};
        args.Invincible = true;
        hero->InitConfig(args);
        engine::Task<bool> add = bm.AddHero(hero);
        for (int f = 0; f < 10 && !add.IsDone(); ++f) engine::Application::RunFrame(kStep);
        if (!add.IsDone() || !add.Result()) {
            std::fprintf(stderr, "bench_battle_fight: hero %d was not listed\n", i);
            std::exit(1);
        }
        if (Game::Hero* unit = bm.GetHeroByUid(hero->UnitUid)) unit->SetPos(hero->Pos);
    }
    bm.EnableBehaviour();
    bm.HeroRapidFire = 10;  // rapid fire for the whole battle
}

void BM_FightStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    std::vector<double> stepUs(kSteps);
    double monsters = 0, bullets = 0;
    uint64_t allocs = 0;
    double seconds = 0;
    std::chrono::steady_clock::duration frameTime{};
    Game::StepPhaseTimer& phases = BattleManager::Instance().PhaseTimer();
    for (auto _ : state) {
        SetUpBattle(scale);
        Waves waves(10 * scale, 60 * scale, 100 * scale);
        monsters = bullets = 0;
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
            const auto t0 = std::chrono::steady_clock::now();
            waves.Step();
            StepBattle(frameTime);
            const auto t1 = std::chrono::steady_clock::now();
            stepUs[static_cast<size_t>(i)] = std::chrono::duration<double, std::micro>(t1 - t0).count();
            if (i >= kWarmUpSteps) {
                monsters += BattleManager::Instance().GetMonsterNum();
                bullets += static_cast<double>(BattleManager::Instance().AllBullets().size());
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
    state.counters["monsters"] = monsters / measured;
    state.counters["bullets"] = bullets / measured;
    // The split of a measured step, in microseconds (the timer's clock reads are in the figures
    // above, not in these).
    std::printf("scale %d, microseconds per step by phase:", scale);
    for (int p = 0; p < Game::StepPhaseTimer::kPhaseCount; ++p) {
        const auto phase = static_cast<Game::StepPhaseTimer::Phase>(p);
        std::printf(" %s %.1f,", Game::StepPhaseTimer::Name(phase), phases.Seconds(phase) * 1e6 / measured);
    }
    std::printf(" engine frame %.1f\n", std::chrono::duration<double, std::micro>(frameTime).count() / measured);
    BattleManager::Instance().Dispose();
}
BENCHMARK(BM_FightStep)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
