// The fight under stress (support/FightStress.h) with every bullet kind: 13 heroes, one lane each,
// casting in turn the salvo (straight bullets), the sky shell, the ping-pong bullet, the rolling
// ball, the naval mine, the lava ball, the tornado, the drone's bullet, the boomerang, the mine, the
// nuclear missile, the gear and the airship, under permanent rapid fire against 78 to 130 monsters.
// The heroes hold out for the whole battle. The argument doubles everything (26 heroes and lanes).
//
// Run from the build folder: bench/bench_battle_bullets (it reads <build>/content).
#include "support/AllocCounter.h"
#include "support/FightStress.h"

#include <array>
#include <utility>

#include "Game/Bullet/BulletKinds.h"

namespace {

// The content's skill of each kind: the bullet types choose the first six, the choice by skill id
// the others.
// The kinds differ in strength: the monsters stop short of the heroes (they gather there for the
// area kinds) and the heroes stand the whole battle, so that every kind keeps firing.
constexpr fightstress::StressOptions kOptions{1e8f, -3.5f};
constexpr std::array<int32_t, 13> kSkills{1015, 1007, 1101, 1102, 1103, 1104, 1105,
                                          1106, 1107, 1108, 1109, 1110, 1111};

void BM_BulletKindsStep(benchmark::State& state) {
    using Game::BulletKinds;
    BulletKinds::SetSkillKinds({{1105, BulletKinds::Tornado},
                                {1106, BulletKinds::Drone},
                                {1107, BulletKinds::Boomerang},
                                {1108, BulletKinds::Mine},
                                {1109, BulletKinds::Nuclear},
                                {1110, BulletKinds::Gear},
                                {1111, BulletKinds::Airship}});
    const int scale = static_cast<int>(state.range(0));
    fightstress::RunFightStress(state, "bench_battle_bullets", static_cast<int>(kSkills.size()) * scale,
                                [](int i) { return kSkills[static_cast<size_t>(i) % kSkills.size()]; }, kOptions);
    BulletKinds::SetSkillKinds({});
}
BENCHMARK(BM_BulletKindsStep)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
