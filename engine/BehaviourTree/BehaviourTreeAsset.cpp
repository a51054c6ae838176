/*
 * Turns a behaviour tree's JSON text into an asset that its trees share as const. Parse hands the
 * document to FromJson, whose Loader reads the variables, then walks the nodes depth first into
 * flat arrays where nodes refer to each other by index. Mistakes are logged and counted rather
 * than thrown, so one load can report several of them, and a count above zero gives null. Only an
 * error-free asset goes on to Link, which finds the conditionals to watch and then has MakePlan
 * build the compact arrays that a tick reads.
 */
#include "engine/BehaviourTree/BehaviourTreeAsset.h"

#include <initializer_list>
#include <limits>

#include <fmt/format.h>

#include "engine/BehaviourTree/TaskFields.h"
#include "engine/BehaviourTree/VariableTable.h"
#include "engine/Platform/Log.h"

namespace engine::bt {

namespace {

using Json = nlohmann::json;

// The root is at depth 0, so a branch may hold 65 nodes from the root down. The limit bounds the
// recursion of LoadNode here, and of running and aborting the finished tree.
constexpr int kMaxDepth = 64;

struct BuiltIn {
    const char* name;
    NodeKind kind;
};

constexpr BuiltIn kBuiltIns[] = {
    {"Sequence", NodeKind::Sequence},         {"Selector", NodeKind::Selector},
    {"Parallel", NodeKind::Parallel},         {"RandomSequence", NodeKind::RandomSequence},
    {"RandomSelector", NodeKind::RandomSelector}, {"Inverter", NodeKind::Inverter},
    {"Repeater", NodeKind::Repeater},         {"UntilSuccess", NodeKind::UntilSuccess},
    {"UntilFailure", NodeKind::UntilFailure},
};

// Names must match exactly, case included. On false, out is left unset, so the caller may not read
// it; LoadNode then takes the name for a task type, which means a registered task named like a
// built-in is not reached from an asset.
bool FindBuiltIn(std::string_view type, NodeKind& out) {
    for (const BuiltIn& b : kBuiltIns) {
        if (type == b.name) {
            out = b.kind;
            return true;
        }
    }
    return false;
}

// Rests on the order of the NodeKind enumerators: whatever stands up to RandomSelector is read
// with a "children" array and gets a range of the child order in Link. A new decorator or leaf
// kind has to come after it.
bool IsComposite(NodeKind k) { return k <= NodeKind::RandomSelector; }

bool ParseAbortType(std::string_view text, AbortType& out) {
    if (text == "None") out = AbortType::None;
    else if (text == "Self") out = AbortType::Self;
    else if (text == "LowerPriority") out = AbortType::LowerPriority;
    else if (text == "Both") out = AbortType::Both;
    else return false;
    return true;
}

// Writes out only on success. A number written as 3.0 is a float to the JSON library and is
// refused.
bool ReadInt32(const Json& j, int32_t& out) {
    if (!j.is_number_integer()) return false;
    // Unsigned values are compared before any signed conversion: 18446744073709551615 read as
    // int64_t would turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

bool BehaviourTreeAsset::IsBuiltinType(std::string_view type) {
    NodeKind k;
    return FindBuiltIn(type, k);
}

// Lives for one FromJson call and fills the asset it refers to. The name is a view of the asset's
// own string, so the asset must outlive the loader.
struct BehaviourTreeAsset::Loader {
    BehaviourTreeAsset& a;
    std::string_view name;
    VariableTable probeVariables;  // the declared variables, for validating variable references
    int errors = 0;

    // Only logs and counts; it does not stop the load. A caller that cannot go on has to return by
    // itself.
    void Fail(const std::string& path, std::string_view message) {
        ++errors;
        Log::Error(fmt::format("Behaviour tree \"{}\" refused: {} (at {})", name, message, path.empty() ? "/" : path));
    }

    // Reports each unknown key, so a misspelt optional key refuses the asset instead of silently
    // leaving a default in place. The node loaders can ignore the result because the error is
    // already counted.
    bool CheckKeys(const Json& j, const std::string& path, std::initializer_list<std::string_view> allowed) {
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (std::string_view k : allowed) known = known || it.key() == k;
            if (!known) {
                Fail(path, fmt::format("unknown key \"{}\"", it.key()));
                ok = false;
            }
        }
        return ok;
    }

    void LoadVariables(const Json& vars) {
        if (!vars.is_array()) {
            Fail("/variables", "\"variables\" must be an array");
            return;
        }
        for (size_t i = 0; i < vars.size(); ++i) {
            const Json& v = vars[i];
            std::string path = fmt::format("/variables/{}", i);
            if (!v.is_object()) {
                Fail(path, "a variable must be an object");
                continue;
            }
            if (!CheckKeys(v, path, {"name", "type", "value", "comment"})) continue;
            auto n = v.find("name");
            auto t = v.find("type");
            if (n == v.end() || !n->is_string() || n->get_ref<const std::string&>().empty()) {
                Fail(path, "a variable needs a non-empty \"name\"");
                continue;
            }
            const std::string& varName = n->get_ref<const std::string&>();
            VariableType type;
            if (t == v.end() || !t->is_string() || !ParseVariableType(t->get_ref<const std::string&>(), type)) {
                Fail(path, fmt::format("variable \"{}\": \"type\" must be Int, Float, Bool, String, Vector3 or Object",
                                       varName));
                continue;
            }
            // The probe table holds only accepted declarations, so a name whose first declaration
            // was refused is not reported a second time as a duplicate.
            if (probeVariables.Find(varName)) {
                Fail(path, fmt::format("variable \"{}\" declared twice", varName));
                continue;
            }
            SharedVariable var(varName, type);
            auto value = v.find("value");
            if (value != v.end() && !ReadValue(*value, var)) {
                Fail(path + "/value", fmt::format("bad value for the {} variable \"{}\"", VariableTypeName(type), varName));
                continue;
            }
            probeVariables.Put(var);
            a.m_variables.push_back(var);
        }
    }

    // A Float takes any JSON number, so 3 is accepted as 3.0, while an Int takes only integers
    // that fit 32 bits. For an Object only null is accepted, and the variable is left as
    // constructed.
    static bool ReadValue(const Json& j, SharedVariable& var) {
        switch (var.Type()) {
            case VariableType::Int: {
                int32_t i;
                return ReadInt32(j, i) && var.SetInt(i);
            }
            case VariableType::Float: return j.is_number() && var.SetFloat(j.get<float>());
            case VariableType::Bool: return j.is_boolean() && var.SetBool(j.get<bool>());
            case VariableType::String: return j.is_string() && var.SetString(j.get<std::string>());
            case VariableType::Vector3:
                return j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
                       var.SetVector3({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
            case VariableType::Object: return j.is_null();  // objects are set by code
        }
        return false;
    }

    // Appends the node at `j` and its subtree; -1 when the node itself could not be read.
    int32_t LoadNode(const Json& j, const std::string& path, int32_t parent, int depth) {
        if (!j.is_object()) {
            Fail(path, "a node must be an object");
            return -1;
        }
        if (depth > kMaxDepth) {
            Fail(path, fmt::format("nodes nested deeper than {}", kMaxDepth));
            return -1;
        }
        auto t = j.find("type");
        if (t == j.end() || !t->is_string() || t->get_ref<const std::string&>().empty()) {
            Fail(path, "a node needs a \"type\" string");
            return -1;
        }
        const std::string& type = t->get_ref<const std::string&>();
        // The index is taken before any child is loaded, so nodes lie in pre-order with the root
        // at 0. Trees start at node 0, and the abort checks get their priority order from this.
        const int32_t index = static_cast<int32_t>(a.m_nodes.size());
        a.m_nodes.emplace_back();
        {
            // This reference must not outlive the block: loading children appends to m_nodes,
            // which can move the nodes. Later code goes through the index again for the same
            // reason.
            Node& n = a.m_nodes.back();
            n.type = type;
            n.parent = parent;
            n.path = path;
        }
        if (auto nm = j.find("name"); nm != j.end()) {
            if (nm->is_string()) a.m_nodes[index].name = nm->get<std::string>();
            else Fail(path, "\"name\" must be a string");
        }

        NodeKind kind;
        if (!FindBuiltIn(type, kind)) {
            LoadTask(j, path, index, type);
            return index;
        }
        a.m_nodes[index].kind = kind;

        std::vector<int32_t> kids;
        if (IsComposite(kind)) {
            CheckKeys(j, path, {"type", "name", "comment", "children", "abortType"});
            if (auto ab = j.find("abortType"); ab != j.end()) {
                AbortType at;
                if (!ab->is_string() || !ParseAbortType(ab->get_ref<const std::string&>(), at))
                    Fail(path, "\"abortType\" must be None, Self, LowerPriority or Both");
                else if (kind == NodeKind::Parallel && at != AbortType::None)
                    Fail(path, "a Parallel takes no abort type");
                else
                    a.m_nodes[index].abortType = at;
            }
            auto ch = j.find("children");
            if (ch == j.end() || !ch->is_array()) {
                Fail(path, fmt::format("{} needs a \"children\" array", type));
            } else {
                for (size_t i = 0; i < ch->size(); ++i) {
                    int32_t c = LoadNode((*ch)[i], fmt::format("{}/children/{}", path, i), index, depth + 1);
                    // A child that could not be read is left out, which would shift its siblings'
                    // positions, but its error has been counted, so such a list never reaches
                    // Link.
                    if (c >= 0) kids.push_back(c);
                }
            }
        } else {
            if (kind == NodeKind::Repeater) {
                CheckKeys(j, path, {"type", "name", "comment", "child", "count", "repeatForever", "endOnFailure"});
                Node& n = a.m_nodes[index];
                // A count of 0 is valid: the Repeater then answers success without running its
                // child.
                if (auto c = j.find("count"); c != j.end() && (!ReadInt32(*c, n.repeatCount) || n.repeatCount < 0))
                    Fail(path, "\"count\" must be an integer of at least 0");
                if (auto f = j.find("repeatForever"); f != j.end()) {
                    if (f->is_boolean()) n.repeatForever = f->get<bool>();
                    else Fail(path, "\"repeatForever\" must be true or false");
                }
                if (auto f = j.find("endOnFailure"); f != j.end()) {
                    if (f->is_boolean()) n.endOnFailure = f->get<bool>();
                    else Fail(path, "\"endOnFailure\" must be true or false");
                }
            } else {
                CheckKeys(j, path, {"type", "name", "comment", "child"});
            }
            auto ch = j.find("child");
            if (ch == j.end()) {
                Fail(path, fmt::format("{} needs a \"child\" node", type));
            } else {
                int32_t c = LoadNode(*ch, path + "/child", index, depth + 1);
                if (c >= 0) kids.push_back(c);
            }
        }
        Node& n = a.m_nodes[index];
        // The child list is appended only once the whole subtree is loaded, which keeps it
        // contiguous, as deeper nodes have added theirs already. With a root 0 holding a Selector
        // 1 (tasks 2 and 3) and a task 4, m_children becomes 2, 3, 1, 4: the Selector starts at 0
        // and the root at 2.
        n.firstChild = static_cast<int32_t>(a.m_children.size());
        n.childCount = static_cast<int32_t>(kids.size());
        a.m_children.insert(a.m_children.end(), kids.begin(), kids.end());
        return index;
    }

    void LoadTask(const Json& j, const std::string& path, int32_t index, const std::string& type) {
        a.m_nodes[index].kind = NodeKind::Task;
        ++a.m_taskCount;
        CheckKeys(j, path, {"type", "name", "comment", "fields"});
        // Task types have to be registered before an asset that uses them is loaded.
        TaskFactory factory = TaskRegistry::Find(type);
        if (!factory) {
            Fail(path, fmt::format("unknown task type \"{}\"", type));
            return;
        }
        a.m_nodes[index].factory = factory;
        if (auto f = j.find("fields"); f != j.end()) {
            if (!f->is_object()) {
                Fail(path, "\"fields\" must be an object");
                return;
            }
            // Copied into the node because every tree made from the asset reads the fields again
            // for its own task object.
            a.m_nodes[index].fields = *f;
        }
        // A throw-away instance reads its fields once, so that a bad field refuses the asset now rather
        // than when a tree is made from it.
        std::unique_ptr<Task> probe = factory();
        if (!probe) {
            Fail(path, fmt::format("the factory of task type \"{}\" made nothing", type));
            return;
        }
        // The probe belongs to no tree: m_tree and m_node are not assigned here as they are in
        // Instantiate, so an OnLoad must not depend on them.
        TaskFields fields(a.m_nodes[index].fields, probeVariables, name, path, type);
        probe->OnLoad(fields);
        errors += fields.ErrorCount();
        // Asked once, after OnLoad, and then taken as the answer for this node in every tree of
        // the asset.
        a.m_nodes[index].conditional = probe->IsConditional();
    }

    // Needs an error-free load, since it takes child 0 of each Inverter without checking that
    // there is one. Composites get consecutive ranges of a tree's child order array, by node
    // index: a root with 2 children gets offset 0, and a Selector below it with 2 children gets
    // offset 2, for a total size of 4.
    void Link() {
        int32_t order = 0;
        for (int32_t i = 0; i < static_cast<int32_t>(a.m_nodes.size()); ++i) {
            Node& n = a.m_nodes[i];
            if (!IsComposite(n.kind)) continue;
            n.orderOffset = order;
            order += n.childCount;
            if (n.abortType == AbortType::None) continue;
            a.m_abortComposites.push_back(i);
            for (int32_t k = 0; k < n.childCount; ++k) {
                int32_t child = a.ChildOf(n, k);
                int32_t c = child;
                bool invert = false;
                // Each Inverter flips the flag, so two cancel out and three act as one. The walk
                // stops at any other kind, so a conditional under a Repeater is not watched.
                while (a.m_nodes[c].kind == NodeKind::Inverter) {
                    invert = !invert;
                    c = a.ChildOf(a.m_nodes[c], 0);
                }
                if (a.m_nodes[c].kind == NodeKind::Task && a.m_nodes[c].conditional) {
                    // Stored on the direct child, not on the conditional itself, because the
                    // composite records the child's result, which is the one after the inversions.
                    a.m_nodes[child].condTask = c;
                    a.m_nodes[child].condInvert = invert;
                }
            }
        }
        a.m_orderSize = order;
        MakePlan();
    }

    // The compact form a tick reads; composites whose abort type can never act are left out of the
    // per-tick check.
    void MakePlan() {
        TickPlan& plan = a.m_plan;
        plan.nodes.resize(a.m_nodes.size());
        for (size_t i = 0; i < a.m_nodes.size(); ++i) {
            const Node& node = a.m_nodes[i];
            PlanNode& p = plan.nodes[i];
            p.kind = node.kind;
            p.abortType = node.abortType;
            p.condInvert = node.condInvert;
            p.childCount = node.childCount;
            p.condTask = node.condTask;
            // firstChild has two meanings. For a composite it is an offset into the tree's own
            // child order, which a random composite shuffles; for a decorator it is the node index
            // of its single child, which can be run without a lookup.
            if (node.orderOffset >= 0) p.firstChild = node.orderOffset;
            else if (node.kind != NodeKind::Task && node.childCount > 0) p.firstChild = a.ChildOf(node, 0);
            if (node.kind == NodeKind::Task) plan.tasks.push_back(static_cast<int32_t>(i));
            if (node.kind == NodeKind::Task && !node.conditional) plan.actions.push_back(static_cast<int32_t>(i));
        }
        // Link collected these in pre-order. CheckAborts ends at the first changed result, so this
        // order is what gives earlier composites priority.
        for (int32_t c : a.m_abortComposites) {
            const Node& cd = a.m_nodes[static_cast<size_t>(c)];
            AbortCheck check;
            check.composite = c;
            check.parent = cd.parent;
            check.self = AbortsSelf(cd.abortType);
            // Only a sequence or selector has later siblings that run after this composite. A root
            // with Both therefore keeps just its self check, and a root with LowerPriority is
            // dropped by the next test.
            check.lower = AbortsLower(cd.abortType) && cd.parent >= 0 && IsSequential(a.m_nodes[static_cast<size_t>(cd.parent)].kind);
            if (!check.self && !check.lower) continue;
            // The watches below hold positions in the asset's order. A random composite runs its
            // children in another order, so its check goes through the tree's order instead.
            check.shuffled = cd.kind == NodeKind::RandomSequence || cd.kind == NodeKind::RandomSelector;
            check.firstWatch = static_cast<int32_t>(plan.watches.size());
            for (int32_t k = 0; k < cd.childCount; ++k) {
                const int32_t child = a.ChildOf(cd, k);
                const Node& cn = a.m_nodes[static_cast<size_t>(child)];
                if (cn.condTask < 0) continue;
                // The position counts all children, as AbortLower makes it the composite's current
                // child: a conditional, an action and a conditional give two watches, at positions
                // 0 and 2.
                plan.watches.push_back(Watch{child, cn.condTask, k, cn.condInvert});
            }
            check.watchCount = static_cast<int32_t>(plan.watches.size()) - check.firstWatch;
            plan.aborts.push_back(check);
        }
    }
};

std::shared_ptr<const BehaviourTreeAsset> BehaviourTreeAsset::Parse(std::string_view jsonText, std::string_view name) {
    Json doc;
    try {
        doc = Json::parse(jsonText);
    } catch (const Json::exception& e) {
        Log::Error(fmt::format("Behaviour tree \"{}\" refused: malformed JSON: {}", name, e.what()));
        return nullptr;
    }
    return FromJson(doc, name);
}

std::shared_ptr<const BehaviourTreeAsset> BehaviourTreeAsset::FromJson(const nlohmann::json& document,
                                                                       std::string_view name) {
    std::shared_ptr<BehaviourTreeAsset> asset(new BehaviourTreeAsset());
    asset->m_name = std::string(name);
    Loader loader{*asset, asset->m_name, {}, 0};
    if (!document.is_object()) {
        loader.Fail("", "the document must be an object");
        return nullptr;
    }
    loader.CheckKeys(document, "", {"root", "variables", "comment"});
    // Variables come before the nodes because each task's probe checks its variable references
    // against the declared ones.
    if (auto v = document.find("variables"); v != document.end()) loader.LoadVariables(*v);
    auto root = document.find("root");
    if (root == document.end()) loader.Fail("", "no \"root\" node");
    else loader.LoadNode(*root, "/root", -1, 0);
    // Tested only after the whole document has been read, so that its errors are logged together;
    // the partly filled asset is released on return.
    if (loader.errors > 0 || asset->m_nodes.empty()) return nullptr;
    loader.Link();
    return asset;
}

}  // namespace engine::bt
