// The fight under stress (support/FightStress.h): 10 heroes with salvo skills (three bullets a
// volley, three volleys a cast) under permanent rapid fire, one lane each, against waves that keep
// 60 to 100 monsters alive on those lanes, a few hundred bullets in flight. The argument doubles
// everything (20 heroes and lanes, 120 to 200 monsters): compare its time per step with the first.
//
// Run from the build folder: bench/bench_battle_fight (it reads <build>/content).
#include "support/AllocCounter.h"
#include "support/FightStress.h"

namespace {

constexpr int32_t kStressSkill = 1015;

void BM_FightStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    fightstress::RunFightStress(state, "bench_battle_fight", 10 * scale, [](int) { return kStressSkill; });
}
BENCHMARK(BM_FightStep)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
