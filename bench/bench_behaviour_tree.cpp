// Ticking 500 behaviour trees of 15 nodes each (composites, decorators, a lower-priority abort that
// fires every few ticks, parallel, random selector). The tick must not allocate once warmed up: the
// program counts every operator new and fails the benchmark when a tick allocated.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"

#include "engine/BehaviourTree/Action.h"
#include "engine/BehaviourTree/BehaviourManager.h"
#include "engine/BehaviourTree/Conditional.h"
#include "engine/BehaviourTree/TaskFields.h"
#include "engine/BehaviourTree/TaskRegistry.h"
#include "engine/Platform/Log.h"
#include "engine/Math/Random.h"

namespace {

using namespace engine::bt;

// Runs "ticks" updates, then succeeds.
class WaitTask : public Action {
public:
    // Runs once per node when the tree is loaded. Without a "ticks" field the node gets 1, which
    // makes it succeed on its first update.
    void OnLoad(const TaskFields& f) override { m_ticks = f.GetInt("ticks", 1); }
    // The countdown is refilled on every start, because the same task object is started again each
    // time its branch is entered.
    void OnStart() override { m_left = m_ticks; }
    // The decrement comes before the test, so "ticks" counts the successful update too: 6 gives
    // five Running results and then Success.
    TaskStatus OnUpdate() override { return --m_left > 0 ? TaskStatus::Running : TaskStatus::Success; }

private:
    int32_t m_ticks = 1, m_left = 0;
};

// Runs "ticks" updates, then flips its flag and succeeds.
class FlipTask : public Action {
public:
    void OnLoad(const TaskFields& f) override {
        m_ticks = f.GetInt("ticks", 1);
        // Keeps a pointer to the tree's variable, not its value, so a flip here is seen by the
        // B.Flag nodes that name the same variable. The field has to name a Bool variable, since
        // OnUpdate uses the pointer directly.
        m_flag = f.GetVariable("flag", VariableType::Bool);
    }
    void OnStart() override { m_left = m_ticks; }
    TaskStatus OnUpdate() override {
        if (--m_left > 0) return TaskStatus::Running;
        m_flag->SetBool(!m_flag->GetBool());
        return TaskStatus::Success;
    }

private:
    int32_t m_ticks = 1, m_left = 0;
    SharedVariable* m_flag = nullptr;
};

// Reports the flag's current value and never returns Running, so it can guard a sequence and be
// evaluated again for an abort.
class FlagTask : public Conditional {
public:
    void OnLoad(const TaskFields& f) override { m_flag = f.GetVariable("flag", VariableType::Bool); }
    TaskStatus OnUpdate() override { return m_flag->GetBool() ? TaskStatus::Success : TaskStatus::Failure; }

private:
    SharedVariable* m_flag = nullptr;
};

// While a is false, the parallel can run: its flip sets a on the 4th update, before its wait of 6
// is over, which lets the first sequence abort it. That sequence then clears a after 3 updates,
// and the cycle can start over. The names after "B." must match the registrations in the benchmark
// below.
constexpr const char* kTree = R"({
  "variables": [{"name": "a", "type": "Bool"}, {"name": "b", "type": "Bool"}, {"name": "c", "type": "Bool"}],
  "root": {"type": "Selector", "children": [
    {"type": "Sequence", "abortType": "LowerPriority", "children": [
      {"type": "B.Flag", "fields": {"flag": {"var": "a"}}},
      {"type": "B.Flip", "fields": {"ticks": 3, "flag": {"var": "a"}}}]},
    {"type": "Sequence", "abortType": "Self", "children": [
      {"type": "B.Flag", "fields": {"flag": {"var": "b"}}},
      {"type": "Inverter", "child": {"type": "B.Flag", "fields": {"flag": {"var": "c"}}}},
      {"type": "B.Flip", "fields": {"ticks": 5, "flag": {"var": "b"}}}]},
    {"type": "Parallel", "children": [
      {"type": "B.Wait", "fields": {"ticks": 6}},
      {"type": "B.Flip", "fields": {"ticks": 4, "flag": {"var": "a"}}}]},
    {"type": "RandomSelector", "children": [
      {"type": "B.Wait", "fields": {"ticks": 2}},
      {"type": "B.Wait", "fields": {"ticks": 1}}]}]}})";

void BM_Tick500TreesOf15Nodes(benchmark::State& state) {
    TaskRegistry::Register<WaitTask>("B.Wait");
    TaskRegistry::Register<FlipTask>("B.Flip");
    TaskRegistry::Register<FlagTask>("B.Flag");
    engine::Random::InitState(1);
    auto asset = BehaviourTreeAsset::Parse(kTree, "bench");
    // The results are quoted for trees of 15 nodes, so an edit to kTree that changes the count
    // stops the run here.
    if (!asset || asset->NodeCount() != 15) {
        state.SkipWithError("asset did not load as 15 nodes");
        return;
    }
    constexpr int kTrees = 500;
    BehaviourManager manager;
    for (int i = 0; i < kTrees; ++i) {
        BehaviourTree* t = manager.Create(asset);
        // b is true in 167 trees and c is also true in 34 of them (multiples of 15), so the second
        // sequence passes both conditions in 133. For example, tree 3 passes and tree 15 is
        // stopped by the inverter. No node sets b back to true.
        t->Variables().SetBool("b", i % 3 == 0);
        t->Variables().SetBool("c", i % 5 == 0);
        manager.EnableBehaviour(t);
    }
    for (int i = 0; i < 100; ++i) manager.Tick();  // warm-up: every task awake, every branch visited

    const size_t before = g_allocs.load();
    for (auto _ : state) manager.Tick();
    // Read before any counter is stored, as adding entries to state.counters can allocate by
    // itself.
    const size_t allocations = g_allocs.load() - before;

    state.SetItemsProcessed(state.iterations() * kTrees);
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // An inverted rate is seconds per tree tick: a tick of 50 us over 500 trees shows as 100 ns.
    state.counters["ns_per_tree"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTrees,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (allocations != 0) state.SkipWithError("the tick allocated");
}
BENCHMARK(BM_Tick500TreesOf15Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
