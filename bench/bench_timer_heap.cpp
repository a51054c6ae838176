// Timer heap and keyed priority queue at 10,000 pending entries. The tick benchmarks also count heap
// allocations per tick (operator new is counted in this program), which must stay 0 for a steady set
// of repeating timers.
#include "support/AllocCounter.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "BaseLib/Timer/KeyedPriorityQueue.h"
#include "BaseLib/Timer/TimerHeap.h"


namespace {

using BaseLib::KeyedPriorityQueue;
using BaseLib::TimerHeap;

// Sets both the standing load of the tick and delete benchmarks and the number of adds in one
// timed pass, so the items-processed figures multiply by it.
constexpr int kPending = 10000;

void Handler() { benchmark::ClobberMemory(); }

// The fixed seed gives the same sequence of start times in each run of the program. The random
// draw happens inside the timed loop, so its small cost is part of the figure.
void BM_TimerHeap_Add10k(benchmark::State& state) {
    std::mt19937 rng(1);
    std::uniform_int_distribution<uint32_t> start(0, 100000);
    for (auto _ : state) {
        // Emptying the heap is kept off the clock. Without the reset the heap would grow by 10,000
        // timers with each iteration, and later adds would meet a larger queue than earlier ones.
        state.PauseTiming();
        TimerHeap::Reset();
        state.ResumeTiming();
        for (int i = 0; i < kPending; ++i) benchmark::DoNotOptimize(TimerHeap::AddTimer(start(rng), 0, Handler));
    }
    state.SetItemsProcessed(state.iterations() * kPending);
    // The heap is static state shared by the benchmarks here, so each one leaves it empty for the
    // next.
    TimerHeap::Reset();
}
BENCHMARK(BM_TimerHeap_Add10k)->Unit(benchmark::kMillisecond);

void BM_TimerHeap_TickNothingDue_10kPending(benchmark::State& state) {
    TimerHeap::Reset();
    // Start times of 3,000,000,000 ms and more fit an unsigned 32-bit value but not a signed one.
    // At 16 ms a tick the first would come due after 187.5 million ticks, so a run stays on the
    // path where nothing fires.
    for (int i = 0; i < kPending; ++i) TimerHeap::AddTimer(3000000000u + static_cast<uint32_t>(i), 0, Handler);
    // Read after the adds, so that the allocations made while filling the heap are left out of the
    // per-tick figure.
    const uint64_t before = g_allocs.load();
    for (auto _ : state) TimerHeap::Tick(0.016f);
    state.counters["allocs/tick"] =
        benchmark::Counter(static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations()));
    TimerHeap::Reset();
}
BENCHMARK(BM_TimerHeap_TickNothingDue_10kPending);

// 10,000 repeating timers with intervals of 100 ms to 10 s; each 16 ms frame fires about 1/3 % of
// them on average (about 30 a frame).
void BM_TimerHeap_TickSomeDue_10kRepeating(benchmark::State& state) {
    TimerHeap::Reset();
    std::mt19937 rng(2);
    std::uniform_int_distribution<int32_t> interval(100, 10000);
    uint64_t fired = 0;
    for (int i = 0; i < kPending; ++i) {
        const int32_t iv = interval(rng);
        // The start time equals the interval, so the first firings are spread out like the later
        // ones. The handler refers to the local counter, so these timers must not outlive this
        // function.
        TimerHeap::AddTimer(static_cast<uint32_t>(iv), iv, [&fired] { ++fired; });
    }
    // 1000 ticks of 16 ms make 16 s, longer than the longest interval of 10 s, so each timer has
    // come due at least once before counting starts.
    for (int i = 0; i < 1000; ++i) TimerHeap::Tick(0.016f);  // warm-up: the queue reached its size
    fired = 0;
    const uint64_t before = g_allocs.load();
    for (auto _ : state) TimerHeap::Tick(0.016f);
    state.counters["fired/tick"] = benchmark::Counter(static_cast<double>(fired) / static_cast<double>(state.iterations()));
    state.counters["allocs/tick"] =
        benchmark::Counter(static_cast<double>(g_allocs.load() - before) / static_cast<double>(state.iterations()));
    // Also drops the handlers that refer to the local counter before it goes out of scope.
    TimerHeap::Reset();
}
BENCHMARK(BM_TimerHeap_TickSomeDue_10kRepeating);

// Steady state: delete a random pending timer and add a new one (the deletion scans the queue).
void BM_TimerHeap_DelTimer_10kPending(benchmark::State& state) {
    TimerHeap::Reset();
    std::vector<uint32_t> ids;
    for (int i = 0; i < kPending; ++i) ids.push_back(TimerHeap::AddTimer(1000000u + static_cast<uint32_t>(i), 0, Handler));
    std::mt19937 rng(3);
    // Both ends of this distribution are inclusive, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, kPending - 1);
    for (auto _ : state) {
        const std::size_t k = pick(rng);
        TimerHeap::DelTimer(ids[k]);
        // Storing the new id keeps each slot naming a pending timer, and the same start time keeps
        // the spread of due times. The queue therefore holds 10,000 entries at the start of each
        // pass.
        ids[k] = TimerHeap::AddTimer(1000000u + static_cast<uint32_t>(k), 0, Handler);
    }
    TimerHeap::Reset();
}
BENCHMARK(BM_TimerHeap_DelTimer_10kPending);

struct Item {
    int v;
};
using Queue = KeyedPriorityQueue<uint32_t, Item*, uint64_t>;

void BM_Queue_EnqueueDequeue10k(benchmark::State& state) {
    std::vector<Item> items(kPending);
    std::mt19937 rng(4);
    std::vector<uint64_t> prio(kPending);
    // Priorities are drawn before the loop, so the timed part holds queue work only and each
    // iteration enqueues the same data.
    for (auto& p : prio) p = rng() % 100000;
    Queue q;
    for (auto _ : state) {
        // The keys 0 to 9999 are distinct within a pass, and draining the queue below frees them
        // for the next one.
        for (int i = 0; i < kPending; ++i) q.Enqueue(static_cast<uint32_t>(i), &items[static_cast<std::size_t>(i)], prio[static_cast<std::size_t>(i)]);
        while (q.Count() > 0) benchmark::DoNotOptimize(q.Dequeue());
    }
    state.SetItemsProcessed(state.iterations() * kPending);
}
BENCHMARK(BM_Queue_EnqueueDequeue10k)->Unit(benchmark::kMicrosecond);

void BM_Queue_Remove_10k(benchmark::State& state) {
    std::vector<Item> items(kPending);
    std::mt19937 rng(5);
    Queue q;
    for (int i = 0; i < kPending; ++i) q.Enqueue(static_cast<uint32_t>(i), &items[static_cast<std::size_t>(i)], rng() % 100000);
    std::uniform_int_distribution<uint32_t> pick(0, kPending - 1);
    for (auto _ : state) {
        const uint32_t k = pick(rng);
        benchmark::DoNotOptimize(q.Remove(k));
        // Puts the removed key back with a fresh priority, so the next pick finds its key present
        // and the size stays constant. The time per iteration covers a remove and an enqueue.
        q.Enqueue(k, &items[k], rng() % 100000);
    }
}
BENCHMARK(BM_Queue_Remove_10k);

}  // namespace

BENCHMARK_MAIN();
