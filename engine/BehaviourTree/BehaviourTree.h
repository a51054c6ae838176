// One behaviour tree instance: an asset (shared), its own task objects, its own shared variables and
// an opaque owner. Trees are made, enabled, disabled, ticked and destroyed by a BehaviourManager,
// which owns them; hold a Ref<BehaviourTree> to ask later whether a tree was destroyed.
//
// Execution, one tick: tasks awake (first tick only); conditional aborts are checked; then the tree
// runs from the root down the running branch. Composites keep their place between ticks:
//   Sequence / RandomSequence   children in order; fails at the first failure, succeeds when all do
//   Selector / RandomSelector   children in order; succeeds at the first success, fails when all fail
//   (the random ones shuffle the order with engine::Random each time they are entered)
//   Parallel                    every unfinished child each tick; fails as soon as one fails (the
//                               others are aborted), succeeds when all have succeeded
// Decorators:
//   Inverter                    Success <-> Failure
//   Repeater                    runs its child `count` times (or forever), one run per tick at most;
//                               Success when done, Failure at a child failure with endOnFailure
//   UntilSuccess / UntilFailure runs its child again (next tick) until it succeeds / fails, then
//                               answers that status
// Conditional aborts: a composite's abort type makes its conditional children (directly or under
// Inverters) be re-evaluated at the start of each tick, against the result they gave when last run:
//   Self           while the composite itself runs, the conditionals before its running child
//   LowerPriority  while a later sibling branch of the composite's parent (a sequence or selector)
//                  runs, the conditionals the composite evaluated
//   Both           both
// When one result differs, the running branch is aborted (its running tasks get OnEnd) and execution
// resumes in the same tick at that conditional, with its new result. One abort per tick; composites
// are checked in priority order (pre-order).
// When the root finishes, the tree starts again from the root on the next tick (OnStart again, not
// OnAwake), unless RestartWhenComplete is off; then the tree disables itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/BehaviourTree/BehaviourTreeAsset.h"
#include "engine/BehaviourTree/Task.h"
#include "engine/BehaviourTree/VariableTable.h"
#include "engine/Core/Object.h"
#include "engine/Support/SmallObjectPool.h"

namespace engine::bt {

class BehaviourManager;
class IBehaviourOwner;

class BehaviourTree final : public Object {
public:
    ~BehaviourTree() override;

    BehaviourManager& Manager() const { return *m_manager; }
    IBehaviourOwner* Owner() const { return m_owner; }
    void SetOwner(IBehaviourOwner* owner) { m_owner = owner; }

    const std::shared_ptr<const BehaviourTreeAsset>& Asset() const { return m_assetRef; }
    // Replaces the asset: running tasks of the old one get OnEnd, new task objects are made (and get
    // OnAwake at the next tick), declared variables not yet in the table are added with their
    // defaults (variables already set by code keep their values). A tree without an asset is skipped
    // by the ticks. False (logged) while one of the tree's own tasks is running code, or when the
    // tree is destroyed.
    bool SetAsset(std::shared_ptr<const BehaviourTreeAsset> asset);

    VariableTable& Variables() { return m_variables; }
    const VariableTable& Variables() const { return m_variables; }

    // Enabled: in the manager's start order and ticked.
    bool IsEnabled() const { return m_orderIndex >= 0; }
    // The root has been entered and has not finished.
    bool IsRunning() const;
    bool RestartWhenComplete() const { return m_restart; }
    void SetRestartWhenComplete(bool restart) { m_restart = restart; }
    // The root's status after the last tick that ran it to the end of the tick; nullopt before.
    std::optional<TaskStatus> LastStatus() const { return m_lastStatus; }
    // The task of the first task node with that "name"; nullptr when none.
    Task* FindTask(std::string_view nodeName) const;

private:
    friend class BehaviourManager;
    friend class Task;

    class Busy;
    static constexpr int8_t kNone = -1;
    struct NodeState {
        bool active = false;
        bool done = false;       // child of a Parallel: finished with success in this run
        int8_t recorded = kNone;  // child of an aborting composite: its last result
        int8_t pending = kNone;   // composite: result to take for the current child when resuming
        int32_t current = 0;     // composite: position of the current child; Repeater: runs done
        int32_t pos = 0;         // position in the parent's child order
    };
    using PlanNode = BehaviourTreeAsset::PlanNode;
    using AbortCheck = BehaviourTreeAsset::AbortCheck;
    using Watch = BehaviourTreeAsset::Watch;

    BehaviourTree(BehaviourManager& manager, IBehaviourOwner* owner);

    void Instantiate();
    void TickOnce();
    // Fetches what the next TickOnce reads first (a hint only).
    void PrefetchTick() const {
        __builtin_prefetch(m_state.data());
        __builtin_prefetch(m_tasks.data());
        __builtin_prefetch(m_owner);
    }
    void RequestStop();
    void ProcessStop();
    bool Abandoned() const { return m_stopRequested; }

    // Inlined into the composites that call them (defined in the source, used only there): a
    // branch is run with no call for the dispatch.
    [[gnu::always_inline]] inline TaskStatus Run(int32_t node);
    [[gnu::always_inline]] inline TaskStatus RunTask(int32_t node);
    TaskStatus RunComposite(int32_t node, bool selector);
    TaskStatus RunParallel(int32_t node);
    TaskStatus RunDecorator(int32_t node);
    void Enter(int32_t node);
    void ClearRecordsFrom(int32_t composite, int32_t firstPos);
    void AbortNode(int32_t node);
    void CheckAborts();
    // One check through the tree's own child order: a composite's own branch (self), or a random
    // composite's lower-priority watch. True when the tick's checks end (an abort, or abandoned).
    bool CheckInTreeOrder(const AbortCheck& check, bool self);
    // The lower-priority abort by the composite's child at `pos`, which now answers `now`.
    void AbortLower(const AbortCheck& check, int32_t pos, int8_t now);
    // The conditional task node's result now (inverted when asked), or `before` when it is left
    // alone (it runs) or the tree was abandoned meanwhile.
    int8_t Reevaluate(int32_t task, bool invert, int8_t before);
    const PlanNode& PlanAt(int32_t node) const { return m_plan->nodes[static_cast<size_t>(node)]; }
    int32_t ChildAtPos(const PlanNode& composite, int32_t pos) const {
        return m_order[static_cast<size_t>(composite.firstChild + pos)];
    }
    Task* TaskAt(int32_t node) const { return m_tasks[static_cast<size_t>(node)].get(); }
    static void CallStart(Task* t) {
        if (t->m_hookCalls & Task::kCallsOnStart) t->OnStart();
    }
    static void CallEnd(Task* t) {
        if (t->m_hookCalls & Task::kCallsOnEnd) t->OnEnd();
    }

    BehaviourManager* m_manager;
    IBehaviourOwner* m_owner;
    std::shared_ptr<const BehaviourTreeAsset> m_assetRef;
    const BehaviourTreeAsset* m_asset = nullptr;
    VariableTable m_variables;
    // Made per tree instance, so from the pool: a wave of monsters reuses the last one's memory.
    PoolVector<std::unique_ptr<Task>> m_tasks;  // by node index; null for non-task nodes
    PoolVector<NodeState> m_state;              // by node index
    PoolVector<int32_t> m_order;                // composites' child orders (node indices)
    const BehaviourTreeAsset::TickPlan* m_plan = nullptr;  // the asset's, kept alive by m_assetRef
    int32_t m_awakeNext = 0;                     // next node whose task has not awoken
    int32_t m_busy = 0;                          // depth of calls into this tree's tasks
    bool m_stopRequested = false;                // disabled/destroyed while busy: unwind, then end tasks
    bool m_destroyed = false;
    bool m_restart = true;
    std::optional<TaskStatus> m_lastStatus;
    // Kept by the manager.
    int32_t m_slot = -1;
    int32_t m_orderIndex = -1;
};

}  // namespace engine::bt
