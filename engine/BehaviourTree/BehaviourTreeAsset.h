// A loaded behaviour tree asset: the validated node tree (flattened in pre-order, the root at 0) and
// the declared shared variables with their defaults. Immutable and shared by every tree made from
// it; each tree makes its own task objects and variables. The JSON format is in FORMAT.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/BehaviourTree/SharedVariable.h"
#include "engine/BehaviourTree/TaskRegistry.h"

namespace engine::bt {

enum class NodeKind : uint8_t {
    Sequence,
    Selector,
    Parallel,
    RandomSequence,
    RandomSelector,
    Inverter,
    Repeater,
    UntilSuccess,
    UntilFailure,
    Task
};

enum class AbortType : uint8_t { None, Self, LowerPriority, Both };

// Sequences and selectors, plain or random.
inline bool IsSequential(NodeKind k) {
    return k == NodeKind::Sequence || k == NodeKind::Selector || k == NodeKind::RandomSequence ||
           k == NodeKind::RandomSelector;
}
inline bool AbortsSelf(AbortType a) { return a == AbortType::Self || a == AbortType::Both; }
inline bool AbortsLower(AbortType a) { return a == AbortType::LowerPriority || a == AbortType::Both; }

class BehaviourTreeAsset {
public:
    struct Node {
        NodeKind kind = NodeKind::Task;
        AbortType abortType = AbortType::None;
        bool repeatForever = false;  // Repeater
        bool endOnFailure = false;   // Repeater
        bool conditional = false;    // task nodes: the task is a conditional
        bool condInvert = false;     // see condTask
        int32_t parent = -1;
        int32_t firstChild = 0;  // into the child list (ChildOf)
        int32_t childCount = 0;
        int32_t repeatCount = 1;  // Repeater
        // On a child of a composite with an abort type: the conditional task node it evaluates (the
        // child itself, or the end of a chain of Inverters, then condInvert says whether the result
        // is inverted); -1 otherwise.
        int32_t condTask = -1;
        int32_t orderOffset = -1;  // composites: first slot of its children's order in a tree
        TaskFactory factory = nullptr;
        std::string type;  // built-in node type or task type name
        std::string name;  // optional label
        std::string path;  // JSON pointer of the node in the asset, for log lines
        nlohmann::json fields = nlohmann::json::object();  // task nodes
    };

    // nullptr, with every reason logged (engine::Log::Error), when the asset is refused. `name` names
    // the asset in those lines.
    static std::shared_ptr<const BehaviourTreeAsset> Parse(std::string_view jsonText, std::string_view name);
    static std::shared_ptr<const BehaviourTreeAsset> FromJson(const nlohmann::json& document, std::string_view name);

    // The built-in node type names: the composites and decorators.
    static bool IsBuiltinType(std::string_view type);

    const std::string& Name() const { return m_name; }
    int32_t NodeCount() const { return static_cast<int32_t>(m_nodes.size()); }
    const Node& NodeAt(int32_t index) const { return m_nodes[static_cast<size_t>(index)]; }
    // The node index of the i-th child of `node` (in asset order).
    int32_t ChildOf(const Node& node, int32_t i) const { return m_children[static_cast<size_t>(node.firstChild + i)]; }
    int32_t TaskCount() const { return m_taskCount; }
    // Total of the composites' child counts: the size of a tree's child order table.
    int32_t OrderSize() const { return m_orderSize; }
    // Composites with an abort type, in pre-order (that is, in priority order).
    const std::vector<int32_t>& AbortComposites() const { return m_abortComposites; }
    const std::vector<SharedVariable>& Variables() const { return m_variables; }

    // What a tick reads of the asset, in one compact array shared by every tree of the asset (the
    // nodes carry names, paths and fields that a tick never needs). Made once, when the asset loads.
    struct PlanNode {
        NodeKind kind = NodeKind::Task;
        AbortType abortType = AbortType::None;
        bool condInvert = false;
        int32_t childCount = 0;
        int32_t firstChild = -1;  // composites: first slot in a tree's child order; decorators: the child node
        int32_t condTask = -1;    // see Node::condTask
    };
    // A child of an aborting composite that an abort check re-evaluates: the child node, at `pos` in
    // the asset's order, and its conditional task node (see Node::condTask).
    struct Watch {
        int32_t child = 0;
        int32_t task = 0;
        int32_t pos = 0;
        bool invert = false;
    };
    // A composite whose abort type can act, in priority order. `lower`: it aborts lower-priority
    // branches of its parent, a sequence or selector. Its watched children are the `watchCount`
    // watches from `firstWatch`, in the asset's order; `shuffled`: a random composite, whose
    // children a tree orders anew at each entry (the watches do not give that order).
    struct AbortCheck {
        int32_t composite = 0;
        int32_t parent = -1;
        bool self = false;
        bool lower = false;
        bool shuffled = false;
        int32_t firstWatch = 0;
        int32_t watchCount = 0;
    };
    struct TickPlan {
        std::vector<PlanNode> nodes;
        std::vector<AbortCheck> aborts;
        std::vector<Watch> watches;  // by abort check, see AbortCheck: the conditionals they may evaluate
        std::vector<int32_t> tasks;    // the task nodes, in index order
        std::vector<int32_t> actions;  // the task nodes that are not conditionals, in index order
    };
    const TickPlan& Plan() const { return m_plan; }


private:
    struct Loader;
    BehaviourTreeAsset() = default;

    std::string m_name;
    std::vector<Node> m_nodes;
    std::vector<int32_t> m_children;
    std::vector<int32_t> m_abortComposites;
    TickPlan m_plan;
    std::vector<SharedVariable> m_variables;
    int32_t m_taskCount = 0;
    int32_t m_orderSize = 0;
};

}  // namespace engine::bt
