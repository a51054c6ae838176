// Frame-loop cost with 500 moving objects, and heap allocations per frame (should be 0).
#include "support/AllocCounter.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"


namespace {

class Mover : public engine::ComponentT<Mover> {
public:
    float speed = 1;
    float sum = 0;

protected:
    void FixedUpdate() override {
        // The step is fixed at 0.02, the frame length that the benchmark passes: speed 3 moves
        // 0.06 along x per call. The position is written even at speed 0.
        engine::Transform* t = transform();
        t->SetPosition(t->Position() + engine::Vector3{speed * 0.02f, 0, 0});
    }
    void Update() override { sum += transform()->Position().x; }
    void LateUpdate() override { sum += transform()->Forward().z; }
};

void BM_Frame500Objects(benchmark::State& state) {
    engine::Application::Reset();
    engine::GameObject* lane = engine::GameObject::Create("Lane");
    for (int i = 0; i < 500; ++i) {
        // Odd units hang under the lane and even ones are roots, so both kinds of transform are
        // measured, 250 of each.
        engine::GameObject* go = engine::GameObject::Create("Unit", i % 2 ? lane->transform() : nullptr);
        go->AddComponent<Mover>()->speed = static_cast<float>(i % 7);
    }
    engine::Application::RunFrames(3, 0.02f);  // Starts done, lists warmed up
    // Read after the warm-up frames, so the allocations of creation and first start do not count.
    long before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        engine::Application::RunFrame(0.02f);
        ++frames;
    }
    // The fallback to 1 avoids a division by zero if no frame ran.
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocs.load() - before) / static_cast<double>(frames ? frames : 1);
    engine::Application::Reset();
}
BENCHMARK(BM_Frame500Objects);

}  // namespace

BENCHMARK_MAIN();
