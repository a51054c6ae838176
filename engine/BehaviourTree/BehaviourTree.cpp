#include "engine/BehaviourTree/BehaviourTree.h"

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

bool IsSequential(NodeKind k) {
    return k == NodeKind::Sequence || k == NodeKind::Selector || k == NodeKind::RandomSequence ||
           k == NodeKind::RandomSelector;
}

bool AbortsSelf(AbortType a) { return a == AbortType::Self || a == AbortType::Both; }
bool AbortsLower(AbortType a) { return a == AbortType::LowerPriority || a == AbortType::Both; }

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
    m_awakeNext = 0;
    m_lastStatus.reset();
    if (!m_asset) return;
    const BehaviourTreeAsset& a = *m_asset;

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
    m_state.assign(n, NodeState{});
    m_tasks.resize(n);
    m_order.assign(static_cast<size_t>(a.OrderSize()), 0);
    for (int32_t i = 0; i < a.NodeCount(); ++i) {
        const Node& node = a.NodeAt(i);
        NodeState& st = m_state[static_cast<size_t>(i)];
        st.kind = node.kind;
        st.abortType = node.abortType;
        st.condInvert = node.condInvert;
        st.childCount = node.childCount;
        st.condTask = node.condTask;
        if (node.orderOffset >= 0) st.firstChild = node.orderOffset;
        else if (node.kind != NodeKind::Task && node.childCount > 0) st.firstChild = a.ChildOf(node, 0);
        for (int32_t k = 0; k < node.childCount; ++k) {
            int32_t child = a.ChildOf(node, k);
            if (node.orderOffset >= 0) m_order[static_cast<size_t>(node.orderOffset + k)] = child;
            m_state[static_cast<size_t>(child)].pos = k;
        }
    }
    // Composites whose abort type can never act are left out of the per-tick check.
    m_aborts.clear();
    for (int32_t c : a.AbortComposites()) {
        const Node& cd = a.NodeAt(c);
        AbortCheck check;
        check.composite = c;
        check.parent = cd.parent;
        check.self = AbortsSelf(cd.abortType);
        check.lower = AbortsLower(cd.abortType) && cd.parent >= 0 && IsSequential(a.NodeAt(cd.parent).kind);
        if (check.self || check.lower) m_aborts.push_back(check);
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
        NodeState& st = m_state[static_cast<size_t>(i)];
        st.task = t;
        st.hookCalls = t->m_hookCalls;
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

void BehaviourTree::TickOnce() {
    if (!m_asset || m_destroyed) return;
    Busy busy(*this);
    const int32_t count = m_asset->NodeCount();
    while (m_awakeNext < count && !Abandoned()) {
        Task* t = m_state[static_cast<size_t>(m_awakeNext++)].task;
        if (t) t->OnAwake();
    }
    if (!Abandoned() && m_state[0].active) CheckAborts();
    if (!Abandoned()) {
        TaskStatus s = Run(0);
        if (!Abandoned()) {
            m_lastStatus = s;
            if (s != TaskStatus::Running && !m_restart) m_manager->DisableBehaviour(this);
        }
    }
    ProcessStop();
}

// A tick reads only m_state and m_order (compact, per tree); the asset's nodes are read on the
// rare paths (decorator settings, aborting a branch). Nothing here allocates.
TaskStatus BehaviourTree::Run(int32_t node) {
    switch (m_state[static_cast<size_t>(node)].kind) {
        case NodeKind::Task: return RunTask(node);
        case NodeKind::Sequence:
        case NodeKind::RandomSequence: return RunComposite(node, false);
        case NodeKind::Selector:
        case NodeKind::RandomSelector: return RunComposite(node, true);
        case NodeKind::Parallel: return RunParallel(node);
        default: return RunDecorator(node);
    }
}

TaskStatus BehaviourTree::RunTask(int32_t node) {
    NodeState& st = m_state[static_cast<size_t>(node)];
    if (!st.active) {
        st.active = true;
        CallStart(st);
        if (Abandoned()) return TaskStatus::Running;
    }
    TaskStatus s = st.task->OnUpdate();
    if (Abandoned()) return TaskStatus::Running;
    if (s != TaskStatus::Running) {
        if (s != TaskStatus::Success) s = TaskStatus::Failure;
        st.active = false;
        CallEnd(st);
    }
    return s;
}

void BehaviourTree::Enter(int32_t node) {
    NodeState& st = m_state[static_cast<size_t>(node)];
    st.active = true;
    st.current = 0;
    st.pending = kNone;
    if (!IsSequential(st.kind) && st.kind != NodeKind::Parallel) return;  // a decorator
    if (st.kind == NodeKind::RandomSequence || st.kind == NodeKind::RandomSelector) {
        int32_t* order = &m_order[static_cast<size_t>(st.firstChild)];
        for (int32_t i = st.childCount - 1; i > 0; --i) {
            int32_t j = Random::Range(0, i + 1);
            std::swap(order[i], order[j]);
        }
        for (int32_t i = 0; i < st.childCount; ++i) m_state[static_cast<size_t>(order[i])].pos = i;
    }
    if (st.kind == NodeKind::Parallel) {
        for (int32_t i = 0; i < st.childCount; ++i) m_state[static_cast<size_t>(ChildAtPos(st, i))].done = false;
    }
    if (st.abortType != AbortType::None) ClearRecordsFrom(node, 0);
}

void BehaviourTree::ClearRecordsFrom(int32_t composite, int32_t firstPos) {
    const NodeState& st = m_state[static_cast<size_t>(composite)];
    for (int32_t i = firstPos; i < st.childCount; ++i) m_state[static_cast<size_t>(ChildAtPos(st, i))].recorded = kNone;
}

TaskStatus BehaviourTree::RunComposite(int32_t node, bool selector) {
    NodeState& st = m_state[static_cast<size_t>(node)];
    if (!st.active) Enter(node);
    const TaskStatus stopOn = selector ? TaskStatus::Success : TaskStatus::Failure;
    while (st.current < st.childCount) {
        const int32_t child = ChildAtPos(st, st.current);
        TaskStatus s;
        if (st.pending != kNone) {
            s = static_cast<TaskStatus>(st.pending);
            st.pending = kNone;
        } else {
            s = Run(child);
            if (Abandoned()) return TaskStatus::Running;
        }
        if (s == TaskStatus::Running) return s;
        NodeState& cs = m_state[static_cast<size_t>(child)];
        if (cs.condTask >= 0) cs.recorded = Code(s);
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
    NodeState& st = m_state[static_cast<size_t>(node)];
    if (!st.active) Enter(node);
    bool running = false;
    for (int32_t i = 0; i < st.childCount; ++i) {
        const int32_t child = ChildAtPos(st, i);
        NodeState& cs = m_state[static_cast<size_t>(child)];
        if (cs.done) continue;
        TaskStatus s = Run(child);
        if (Abandoned()) return TaskStatus::Running;
        if (s == TaskStatus::Failure) {
            for (int32_t k = 0; k < st.childCount; ++k) AbortNode(ChildAtPos(st, k));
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
    NodeState& st = m_state[static_cast<size_t>(node)];
    if (!st.active) {
        Enter(node);
        if (st.kind == NodeKind::Repeater) {
            const Node& d = m_asset->NodeAt(node);
            if (!d.repeatForever && d.repeatCount <= 0) {
                st.active = false;
                return TaskStatus::Success;
            }
        }
    }
    TaskStatus s = Run(st.firstChild);
    if (Abandoned() || s == TaskStatus::Running) return TaskStatus::Running;
    switch (st.kind) {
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
            const TaskStatus until = st.kind == NodeKind::UntilSuccess ? TaskStatus::Success : TaskStatus::Failure;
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
    if (st.kind == NodeKind::Task) {
        st.active = false;
        CallEnd(st);
        return;
    }
    // The asset's child order, not a random composite's shuffled one: running tasks end in
    // pre-order.
    const Node& d = m_asset->NodeAt(node);
    for (int32_t i = 0; i < d.childCount; ++i) AbortNode(m_asset->ChildOf(d, i));
    st.active = false;
    st.pending = kNone;
}

int8_t BehaviourTree::Reevaluate(int32_t child) {
    const NodeState& cs = m_state[static_cast<size_t>(child)];
    const int8_t before = cs.recorded;
    NodeState& ts = m_state[static_cast<size_t>(cs.condTask)];
    if (ts.active) return before;
    ts.active = true;
    CallStart(ts);
    if (Abandoned()) return before;
    TaskStatus s = ts.task->OnUpdate();
    if (Abandoned()) return before;
    ts.active = false;
    CallEnd(ts);
    if (Abandoned() || s == TaskStatus::Running) return before;  // a conditional that runs is left alone
    if (s != TaskStatus::Success) s = TaskStatus::Failure;
    return Code(cs.condInvert ? Invert(s) : s);
}

void BehaviourTree::CheckAborts() {
    for (const AbortCheck& check : m_aborts) {
        const int32_t c = check.composite;
        NodeState& cs = m_state[static_cast<size_t>(c)];
        if (cs.active) {
            if (!check.self) continue;
            for (int32_t pos = 0; pos < cs.current && pos < cs.childCount; ++pos) {
                const int32_t child = ChildAtPos(cs, pos);
                const NodeState& chs = m_state[static_cast<size_t>(child)];
                const int8_t before = chs.recorded;
                if (chs.condTask < 0 || before == kNone) continue;
                const int8_t now = Reevaluate(child);
                if (Abandoned()) return;
                if (now == before) continue;
                if (cs.current < cs.childCount) AbortNode(ChildAtPos(cs, cs.current));
                if (Abandoned()) return;
                cs.current = pos;
                cs.pending = now;
                ClearRecordsFrom(c, pos + 1);
                return;
            }
            continue;
        }
        if (!check.lower) continue;
        NodeState& ps = m_state[static_cast<size_t>(check.parent)];
        if (!ps.active || cs.pos >= ps.current) continue;
        for (int32_t pos = 0; pos < cs.childCount; ++pos) {
            const int32_t child = ChildAtPos(cs, pos);
            const NodeState& chs = m_state[static_cast<size_t>(child)];
            const int8_t before = chs.recorded;
            if (chs.condTask < 0 || before == kNone) continue;
            const int8_t now = Reevaluate(child);
            if (Abandoned()) return;
            if (now == before) continue;
            if (ps.current < ps.childCount) AbortNode(ChildAtPos(ps, ps.current));
            if (Abandoned()) return;
            ps.current = cs.pos;
            ps.pending = kNone;
            cs.active = true;
            cs.current = pos;
            cs.pending = now;
            ClearRecordsFrom(c, pos + 1);
            return;
        }
    }
}

}  // namespace engine::bt
