// Collider queries: 10,000 queries per iteration over a lane of N mixed colliders (box, sphere,
// capsule, some rotated, on two layers), and heap allocations per query (should be 0 for the forms
// that fill a caller's vector).
#include "support/AllocCounter.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/LayerMask.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/SphereCollider.h"


namespace {

using namespace engine;

// Sizes Lane::points and bounds each query loop, so a loop may index points by i without a check.
// It is also the divisor in Report, and the wrap-around in BM_RaycastAll.
constexpr int kQueries = 10000;

// The collider pointers are borrowed: the GameObjects made in BuildLane carry the components, and
// nothing here deletes them. Each benchmark ends with Application::Reset() and does not touch the
// lane after it.
struct Lane {
    std::vector<Collider*> colliders;
    std::vector<Vector3> points;
    uint32_t monsterMask = 0;
};

// One step of a linear congruential generator, modulo 2^32 through unsigned wrap-around. The top
// 24 bits are divided by 2^24, which a float holds exactly, so the result lies in [0, 1) and
// cannot round up to 1: the largest is 16777215 / 16777216, and s = 0x80000000 gives 0.5.
float Next(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
}

// The seed is fixed, so a given count yields the same lane in each run. The points are drawn after
// the colliders from the same sequence, so lanes of 100 and of 1000 get different points.
Lane BuildLane(int count) {
    Application::Reset();
    LayerMask::SetLayerName(8, "Monster");
    LayerMask::SetLayerName(9, "Hero");
    Lane lane;
    // The mask is looked up by name, so the layer names have to be set first.
    lane.monsterMask = LayerMask::GetMask({"Monster"});
    uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Unit");
        // Every fifth unit goes to layer 9: 20 of 100, which leaves 80 that monsterMask selects.
        // As 5 and 3 share no factor, all three shapes turn up on both layers: units 0, 5 and 10
        // are a box, a capsule and a sphere.
        go->SetLayer(i % 5 == 0 ? 9 : 8);
        // Braces evaluate the Next calls from left to right, so x, y and z take their numbers in a
        // fixed order. As arguments in parentheses the order would be left to the compiler.
        go->transform()->SetPosition({Next(seed) * 20 - 10, Next(seed) * 2, Next(seed) * 6 - 3});
        go->transform()->SetEulerAngles({0, Next(seed) * 360, 0});
        Collider* c = nullptr;
        switch (i % 3) {
            case 0: c = go->AddComponent<BoxCollider>(); break;
            case 1: c = go->AddComponent<SphereCollider>(); break;
            default: c = go->AddComponent<CapsuleCollider>(); break;
        }
        lane.colliders.push_back(c);
    }
    // Spread wider than the unit positions (x to ±12 against ±10, z to ±4 against ±3), so part of
    // the queries start outside the crowd.
    for (int i = 0; i < kQueries; ++i) lane.points.push_back({Next(seed) * 24 - 12, Next(seed) * 2, Next(seed) * 8 - 4});
    return lane;
}

// Call it after the timed loop, with the g_allocs reading taken just before it. 3 iterations are
// 30,000 queries, so 30 allocations would show as 0.001. kIsRate divides by the elapsed time and
// gives queries per second.
void Report(benchmark::State& state, long allocsBefore) {
    double queries = static_cast<double>(state.iterations()) * kQueries;
    state.counters["allocs_per_query"] = static_cast<double>(g_allocs.load() - allocsBefore) / queries;
    state.counters["queries"] = benchmark::Counter(queries, benchmark::Counter::kIsRate);
}

void BM_ClosestPoint(benchmark::State& state) {
    Lane lane = BuildLane(static_cast<int>(state.range(0)));
    // Read after the lane is built, so that setup allocations stay out of the result.
    long before = g_allocs.load();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kQueries; ++i) {
            // Goes round the colliders without a layer filter: with 100 of them, query 250 asks
            // collider 50.
            const Collider* c = lane.colliders[static_cast<size_t>(i) % lane.colliders.size()];
            // Both calls together count as one query in Report.
            sum += c->ClosestPoint(lane.points[static_cast<size_t>(i)]).x;
            sum += c->ClosestPointOnBounds(lane.points[static_cast<size_t>(i)]).y;
        }
        benchmark::DoNotOptimize(sum);
    }
    Report(state, before);
    Application::Reset();
}
BENCHMARK(BM_ClosestPoint)->Arg(100)->Arg(1000);

void BM_Raycast(benchmark::State& state) {
    Lane lane = BuildLane(static_cast<int>(state.range(0)));
    long before = g_allocs.load();
    for (auto _ : state) {
        int hits = 0;
        RaycastHit hit;
        for (int i = 0; i < kQueries; ++i) {
            // Only y and z come from the point. The ray runs along +x from -12 to 18, past the
            // last possible unit position at x = 10.
            Vector3 from{-12, lane.points[static_cast<size_t>(i)].y, lane.points[static_cast<size_t>(i)].z};
            hits += Physics::Raycast(Ray(from, {1, 0, 0}), hit, 30, lane.monsterMask) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    Report(state, before);
    Application::Reset();
}
BENCHMARK(BM_Raycast)->Arg(100)->Arg(1000);

void BM_RaycastAll(benchmark::State& state) {
    Lane lane = BuildLane(static_cast<int>(state.range(0)));
    std::vector<RaycastHit> hits;
    // Room for one entry per collider, taken before the counter is read, so filling the vector up
    // to that size allocates nothing in the loop.
    hits.reserve(lane.colliders.size());
    long before = g_allocs.load();
    for (auto _ : state) {
        int n = 0;
        for (int i = 0; i < kQueries; ++i) {
            Vector3 from = lane.points[static_cast<size_t>(i)];
            // Each ray spans the way to the next point, with the distance between them as its
            // limit. The last query, 9999, wraps round to point 0.
            Vector3 to = lane.points[static_cast<size_t>((i + 1) % kQueries)];
            Vector3 d = to - from;
            n += Physics::RaycastAll(Ray(from, d), hits, d.Magnitude(), lane.monsterMask);
        }
        benchmark::DoNotOptimize(n);
    }
    Report(state, before);
    Application::Reset();
}
BENCHMARK(BM_RaycastAll)->Arg(100)->Arg(1000);

void BM_OverlapSphere(benchmark::State& state) {
    Lane lane = BuildLane(static_cast<int>(state.range(0)));
    std::vector<Collider*> found;
    found.reserve(lane.colliders.size());
    long before = g_allocs.load();
    for (auto _ : state) {
        int n = 0;
        // The same vector serves all queries, so its reserved capacity carries over from one to
        // the next.
        for (int i = 0; i < kQueries; ++i)
            n += Physics::OverlapSphere(lane.points[static_cast<size_t>(i)], 1.0f, found, lane.monsterMask);
        benchmark::DoNotOptimize(n);
    }
    Report(state, before);
    Application::Reset();
}
BENCHMARK(BM_OverlapSphere)->Arg(100)->Arg(1000);

void BM_OverlapBox(benchmark::State& state) {
    Lane lane = BuildLane(static_cast<int>(state.range(0)));
    std::vector<Collider*> found;
    found.reserve(lane.colliders.size());
    long before = g_allocs.load();
    for (auto _ : state) {
        int n = 0;
        // The rotation is made inside the loop, so Quaternion::Euler belongs to the measured cost.
        for (int i = 0; i < kQueries; ++i)
            n += Physics::OverlapBox(lane.points[static_cast<size_t>(i)], {0.5f, 0.5f, 0.5f}, found,
                                     Quaternion::Euler(0, 30, 0), lane.monsterMask);
        benchmark::DoNotOptimize(n);
    }
    Report(state, before);
    Application::Reset();
}
BENCHMARK(BM_OverlapBox)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
