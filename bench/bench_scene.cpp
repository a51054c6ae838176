// Frame-loop cost with 500 moving objects, and heap allocations per frame (should be 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Application.h"
#include "engine/ComponentT.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {
std::atomic<long> g_allocs{0};
}

// Counting replacements of the global allocation functions (malloc/free underneath by design).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class Mover : public engine::ComponentT<Mover> {
public:
    float speed = 1;
    float sum = 0;

protected:
    void FixedUpdate() override {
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
        engine::GameObject* go = engine::GameObject::Create("Unit", i % 2 ? lane->transform() : nullptr);
        go->AddComponent<Mover>()->speed = static_cast<float>(i % 7);
    }
    engine::Application::RunFrames(3, 0.02f);  // Starts done, lists warmed up
    long before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        engine::Application::RunFrame(0.02f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocs.load() - before) / static_cast<double>(frames ? frames : 1);
    engine::Application::Reset();
}
BENCHMARK(BM_Frame500Objects);

}  // namespace

BENCHMARK_MAIN();
