#include "engine/BehaviourTree/BehaviourTree.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/BehaviourTree/BehaviourManager.h"
#include "engine/BehaviourTree/TaskFields.h"
#include "engine/Platform/Log.h"
#include "engine/Math/Random.h"

namespace engine::bt {

using Node = BehaviourTreeAsset::Node;

// Marks the tree as running its tasks' code, so that a disable or destroy from inside a hook waits
// until the hook has returned.
class BehaviourTree::Busy {
public:
    explicit Busy(BehaviourTree& t) : m_t(t) { ++m_t.m_busy; }
    ~Busy() { --m_t.m_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    BehaviourTree& m_t;
};

namespace {

constexpr int8_t Code(TaskStatus s) { return static_cast<int8_t>(s); }

TaskStatus Invert(TaskStatus s) {
    return s == TaskStatus::Success ? TaskStatus::Failure : s == TaskStatus::Failure ? TaskStatus::Success : s;
}

}  // namespace

BehaviourTree::BehaviourTree(BehaviourManager& manager, IBehaviourOwner* owner) : m_manager(&manager), m_owner(owner) {}

BehaviourTree::~BehaviourTree() = default;

bool BehaviourTree::IsRunning() const { return !m_state.empty() && m_state[0].active; }

Task* BehaviourTree::FindTask(std::string_view nodeName) const {
    if (!m_asset) return nullptr;
    for (int32_t i = 0; i < m_asset->NodeCount(); ++i)
        if (m_tasks[i] && m_asset->NodeAt(i).name == nodeName) return m_tasks[i].get();
    return nullptr;
}

bool BehaviourTree::SetAsset(std::shared_ptr<const BehaviourTreeAsset> asset) {
    if (m_destroyed) return false;
    if (m_busy > 0) {
        Log::Error("BehaviourTree.SetAsset: refused while the tree's own tasks are running");
        return false;
    }
    BehaviourManager::Scope scope(*m_manager);
    {
        Busy busy(*this);
        if (IsRunning()) AbortNode(0);
        m_stopRequested = false;
        if (m_destroyed) return false;
        m_assetRef = std::move(asset);
        m_asset = m_assetRef.get();
        Instantiate();
    }
    if (m_stopRequested) RequestStop();
    return !m_destroyed;
}

void BehaviourTree::Instantiate() {
    m_tasks.clear();
    m_state.clear();
    m_order.clear();
    m_plan = nullptr;
    m_awakeNext = 0;
    m_lastStatus.reset();
    if (!m_asset) return;
    const BehaviourTreeAsset& a = *m_asset;

    m_variables.Reserve(m_variables.Count() + a.Variables().size());
    for (const SharedVariable& decl : a.Variables()) {
        SharedVariable* mine = m_variables.Find(decl.Name());
        if (!mine) {
            m_variables.Put(decl);
        } else if (mine->Type() != decl.Type()) {
            Log::Error(fmt::format("Behaviour tree \"{}\": variable \"{}\" was set as {} but is declared {}; "
                                   "the declared default is used",
                                   a.Name(), decl.Name(), VariableTypeName(mine->Type()), VariableTypeName(decl.Type())));
            m_variables.Put(decl);
        }
    }

    const auto n = static_cast<size_t>(a.NodeCount());
    m_plan = &a.Plan();
    m_state.assign(n, NodeState{});
    m_tasks.resize(n);
    m_order.assign(static_cast<size_t>(a.OrderSize()), 0);
    for (int32_t i = 0; i < a.NodeCount(); ++i) {
        const Node& node = a.NodeAt(i);
        for (int32_t k = 0; k < node.childCount; ++k) {
            int32_t child = a.ChildOf(node, k);
            if (node.orderOffset >= 0) m_order[static_cast<size_t>(node.orderOffset + k)] = child;
            m_state[static_cast<size_t>(child)].pos = k;
        }
    }
    for (int32_t i = 0; i < a.NodeCount(); ++i) {
        const Node& node = a.NodeAt(i);
        if (node.kind != NodeKind::Task) continue;
        std::unique_ptr<Task> task = node.factory ? node.factory() : nullptr;
        if (!task) {
            Log::Error(fmt::format("Behaviour tree \"{}\": task type \"{}\" made nothing; it answers success",
                                   a.Name(), node.type));
            task = std::make_unique<Task>();
        }
        task->m_tree = this;
        task->m_node = i;
        Task* t = task.get();
        m_tasks[static_cast<size_t>(i)] = std::move(task);
        TaskFields fields(node.fields, m_variables, a.Name(), node.path, node.type);
        t->OnLoad(fields);
    }
}

void BehaviourTree::RequestStop() {
    m_stopRequested = true;
    if (m_busy > 0) return;  // the hook on the stack returns first; the tree then unwinds and stops
    Busy busy(*this);
    ProcessStop();
}

void BehaviourTree::ProcessStop() {
    while (m_stopRequested) {
        m_stopRequested = false;
        if (IsRunning()) AbortNode(0);
    }
}

// A tick reads the shared plan, m_state and m_order; the asset's nodes only on the rare paths
// (repeater settings, aborting a branch). Nothing here allocates.
// Tested in the order of how often a tick meets them (a task, a sequence or selector), not through
// a jump table.
TaskStatus BehaviourTree::Run(int32_t node) {
    const NodeKind kind = PlanAt(node).kind;
    if (kind == NodeKind::Task) return RunTask(node);
    if (kind == NodeKind::Sequence || kind == NodeKind::RandomSequence) return RunComposite(node, false);
    if (kind == NodeKind::Selector || kind == NodeKind::RandomSelector) return RunComposite(node, true);
    if (kind == NodeKind::Parallel) return RunParallel(node);
    return RunDecorator(node);
}

TaskStatus BehaviourTree::RunTask(int32_t node) {
    NodeState& st = m_state[static_cast<size_t>(node)];
    Task* t = TaskAt(node);
    if (!st.active) {
        st.active = true;
        CallStart(t);
        if (Abandoned()) return TaskStatus::Running;
    }
    TaskStatus s = t->OnUpdate();
    if (Abandoned()) return TaskStatus::Running;
    if (s != TaskStatus::Running) {
        if (s != TaskStatus::Success) s = TaskStatus::Failure;
        st.active = false;
        CallEnd(t);
    }
    return s;
}

void BehaviourTree::TickOnce() {
    if (!m_asset || m_destroyed) return;
    Busy busy(*this);
    const int32_t count = m_asset->NodeCount();
    while (m_awakeNext < count && !Abandoned()) {
        Task* t = m_tasks[static_cast<size_t>(m_awakeNext++)].get();
        if (t) t->OnAwake();
    }
    if (!Abandoned() && m_state[0].active) {
        // The watched conditionals and the running tasks are scattered objects, each reached in
        // turn: fetch them together. A hint only; nothing is called or changed.
        for (const Watch& w : m_plan->watches) __builtin_prefetch(m_tasks[static_cast<size_t>(w.task)].get());
        // Only task nodes have a task (always one: Instantiate makes a stand-in for a type that
        // made none), so only they are looked at; and of them the actions, as a conditional
        // answers at once and does not run from one tick to the next.
        for (int32_t n : m_plan->actions)
            if (m_state[static_cast<size_t>(n)].active) __builtin_prefetch(m_tasks[static_cast<size_t>(n)].get());
        CheckAborts();
    }
    if (!Abandoned()) {
        TaskStatus s = Run(0);
        if (!Abandoned()) {
            m_lastStatus = s;
            if (s != TaskStatus::Running && !m_restart) m_manager->DisableBehaviour(this);
        }
    }
    ProcessStop();
}

void BehaviourTree::Enter(int32_t node) {
    const PlanNode& d = PlanAt(node);
    NodeState& st = m_state[static_cast<size_t>(node)];
    st.active = true;
    st.current = 0;
    st.pending = kNone;
    if (!IsSequential(d.kind) && d.kind != NodeKind::Parallel) return;  // a decorator
    if (d.kind == NodeKind::RandomSequence || d.kind == NodeKind::RandomSelector) {
        int32_t* order = &m_order[static_cast<size_t>(d.firstChild)];
        for (int32_t i = d.childCount - 1; i > 0; --i) {
            int32_t j = Random::Range(0, i + 1);
            std::swap(order[i], order[j]);
        }
        for (int32_t i = 0; i < d.childCount; ++i) m_state[static_cast<size_t>(order[i])].pos = i;
    }
    if (d.kind == NodeKind::Parallel) {
        for (int32_t i = 0; i < d.childCount; ++i) m_state[static_cast<size_t>(ChildAtPos(d, i))].done = false;
    }
    if (d.abortType != AbortType::None) ClearRecordsFrom(node, 0);
}

void BehaviourTree::ClearRecordsFrom(int32_t composite, int32_t firstPos) {
    const PlanNode& d = PlanAt(composite);
    for (int32_t i = firstPos; i < d.childCount; ++i) m_state[static_cast<size_t>(ChildAtPos(d, i))].recorded = kNone;
}

TaskStatus BehaviourTree::RunComposite(int32_t node, bool selector) {
    const PlanNode& d = PlanAt(node);
    NodeState& st = m_state[static_cast<size_t>(node)];
    if (!st.active) Enter(node);
    const TaskStatus stopOn = selector ? TaskStatus::Success : TaskStatus::Failure;
    while (st.current < d.childCount) {
        const int32_t child = ChildAtPos(d, st.current);
        TaskStatus s;
        if (st.pending != kNone) {
            s = static_cast<TaskStatus>(st.pending);
            st.pending = kNone;
        } else {
            s = Run(child);
            if (Abandoned()) return TaskStatus::Running;
        }
        if (s == TaskStatus::Running) return s;
        if (PlanAt(child).condTask >= 0) m_state[static_cast<size_t>(child)].recorded = Code(s);
        if (s == stopOn) {
            st.active = false;
            return s;
        }
        ++st.current;
    }
    st.active = false;
    return selector ? TaskStatus::Failure : TaskStatus::Success;
}

TaskStatus BehaviourTree::RunParallel(int32_t node) {
    const PlanNode& d = PlanAt(node);
    NodeState& st = m_state[static_cast<size_t>(node)];
    if (!st.active) Enter(node);
    bool running = false;
    for (int32_t i = 0; i < d.childCount; ++i) {
        const int32_t child = ChildAtPos(d, i);
        NodeState& cs = m_state[static_cast<size_t>(child)];
        if (cs.done) continue;
        TaskStatus s = Run(child);
        if (Abandoned()) return TaskStatus::Running;
        if (s == TaskStatus::Failure) {
            for (int32_t k = 0; k < d.childCount; ++k) AbortNode(ChildAtPos(d, k));
            st.active = false;
            return TaskStatus::Failure;
        }
        if (s == TaskStatus::Success) cs.done = true;
        else running = true;
    }
    if (running) return TaskStatus::Running;
    st.active = false;
    return TaskStatus::Success;
}

TaskStatus BehaviourTree::RunDecorator(int32_t node) {
    const PlanNode& p = PlanAt(node);
    NodeState& st = m_state[static_cast<size_t>(node)];
    if (!st.active) {
        Enter(node);
        if (p.kind == NodeKind::Repeater) {
            const Node& d = m_asset->NodeAt(node);
            if (!d.repeatForever && d.repeatCount <= 0) {
                st.active = false;
                return TaskStatus::Success;
            }
        }
    }
    TaskStatus s = Run(p.firstChild);
    if (Abandoned() || s == TaskStatus::Running) return TaskStatus::Running;
    switch (p.kind) {
        case NodeKind::Inverter:
            st.active = false;
            return Invert(s);
        case NodeKind::Repeater: {
            const Node& d = m_asset->NodeAt(node);
            ++st.current;
            if (d.endOnFailure && s == TaskStatus::Failure) {
                st.active = false;
                return TaskStatus::Failure;
            }
            if (!d.repeatForever && st.current >= d.repeatCount) {
                st.active = false;
                return TaskStatus::Success;
            }
            return TaskStatus::Running;  // the next run starts at the next tick
        }
        case NodeKind::UntilSuccess:
        case NodeKind::UntilFailure: {
            const TaskStatus until = p.kind == NodeKind::UntilSuccess ? TaskStatus::Success : TaskStatus::Failure;
            if (s != until) return TaskStatus::Running;
            st.active = false;
            return s;
        }
        default: st.active = false; return s;
    }
}

void BehaviourTree::AbortNode(int32_t node) {
    NodeState& st = m_state[static_cast<size_t>(node)];
    if (!st.active) return;
    if (PlanAt(node).kind == NodeKind::Task) {
        st.active = false;
        CallEnd(TaskAt(node));
        return;
    }
    // The asset's child order, not a random composite's shuffled one: running tasks end in
    // pre-order.
    const Node& d = m_asset->NodeAt(node);
    for (int32_t i = 0; i < d.childCount; ++i) AbortNode(m_asset->ChildOf(d, i));
    st.active = false;
    st.pending = kNone;
}

// Called for every watched conditional at every tick, from the abort checks only: inlined there.
// A hook the task's type does not have is not called, and the tree is then not asked whether it
// was abandoned by it.
[[gnu::always_inline]] inline int8_t BehaviourTree::Reevaluate(int32_t task, bool invert, int8_t before) {
    NodeState& ts = m_state[static_cast<size_t>(task)];
    if (ts.active) return before;
    Task* const t = TaskAt(task);
    ts.active = true;
    if (t->m_hookCalls & Task::kCallsOnStart) {
        t->OnStart();
        if (Abandoned()) return before;
    }
    TaskStatus s = t->OnUpdate();
    if (Abandoned()) return before;
    ts.active = false;
    if (t->m_hookCalls & Task::kCallsOnEnd) {
        t->OnEnd();
        if (Abandoned()) return before;
    }
    if (s == TaskStatus::Running) return before;  // a conditional that runs is left alone
    if (s != TaskStatus::Success) s = TaskStatus::Failure;
    return Code(invert ? Invert(s) : s);
}

void BehaviourTree::AbortLower(const AbortCheck& check, int32_t pos, int8_t now) {
    const int32_t c = check.composite;
    const PlanNode& pd = PlanAt(check.parent);
    NodeState& ps = m_state[static_cast<size_t>(check.parent)];
    if (ps.current < pd.childCount) AbortNode(ChildAtPos(pd, ps.current));
    if (Abandoned()) return;
    NodeState& cs = m_state[static_cast<size_t>(c)];
    ps.current = cs.pos;
    ps.pending = kNone;
    cs.active = true;
    cs.current = pos;
    cs.pending = now;
    ClearRecordsFrom(c, pos + 1);
}

bool BehaviourTree::CheckInTreeOrder(const AbortCheck& check, bool self) {
    const int32_t c = check.composite;
    const PlanNode& cd = PlanAt(c);
    const int32_t end = self ? std::min(m_state[static_cast<size_t>(c)].current, cd.childCount) : cd.childCount;
    for (int32_t pos = 0; pos < end; ++pos) {
        const int32_t child = ChildAtPos(cd, pos);
        const PlanNode& chd = PlanAt(child);
        const int8_t before = m_state[static_cast<size_t>(child)].recorded;
        if (chd.condTask < 0 || before == kNone) continue;
        const int8_t now = Reevaluate(chd.condTask, chd.condInvert, before);
        if (Abandoned()) return true;
        if (now == before) continue;
        if (!self) {
            AbortLower(check, pos, now);
            return true;
        }
        NodeState& cs = m_state[static_cast<size_t>(c)];
        if (cs.current < cd.childCount) AbortNode(ChildAtPos(cd, cs.current));
        if (Abandoned()) return true;
        cs.current = pos;
        cs.pending = now;
        ClearRecordsFrom(c, pos + 1);
        return true;
    }
    return false;
}

// Every tree runs this at every tick. The plan, the states and the child orders stay where they are
// while the tree is busy (SetAsset refuses then, and a destroyed tree is freed after its tick), so
// they are read through pointers taken once, not reloaded after each call into a task. The usual
// check, a lower-priority watch of a plain composite, walks the plan's watches of the composite:
// they are its conditional children in the order the tree keeps for it.
void BehaviourTree::CheckAborts() {
    const BehaviourTreeAsset::TickPlan& plan = *m_plan;
    NodeState* const state = m_state.data();
    const Watch* const watches = plan.watches.data();
    for (const AbortCheck& check : plan.aborts) {
        const NodeState& cs = state[check.composite];
        if (cs.active) {
            if (check.self && CheckInTreeOrder(check, true)) return;
            continue;
        }
        if (!check.lower) continue;
        const NodeState& ps = state[check.parent];
        if (!ps.active || cs.pos >= ps.current) continue;
        if (check.shuffled) {
            if (CheckInTreeOrder(check, false)) return;
            continue;
        }
        const Watch* w = watches + check.firstWatch;
        for (const Watch* const last = w + check.watchCount; w != last; ++w) {
            const int8_t before = state[w->child].recorded;
            if (before == kNone) continue;
            const int8_t now = Reevaluate(w->task, w->invert, before);
            if (Abandoned()) return;
            if (now == before) continue;
            AbortLower(check, w->pos, now);
            return;
        }
    }
}

}  // namespace engine::bt
