/*
 * Maps task type names to factory functions in one process-wide table. Registration turns away
 * empty names, null factories and built-in node names before it touches the table, and Find hands
 * back the plain function pointer for the caller to run.
 */
#include "engine/BehaviourTree/TaskRegistry.h"

#include <functional>
#include <map>

#include <fmt/format.h>

#include "engine/BehaviourTree/BehaviourTreeAsset.h"
#include "engine/Platform/Log.h"

namespace engine::bt {

namespace {
std::map<std::string, TaskFactory, std::less<>>& Table() {
    // Built on first use, so registrations made during static initialisation find it ready.
    // std::less<> allows lookup by string_view without a temporary string.
    static std::map<std::string, TaskFactory, std::less<>> table;
    return table;
}
}  // namespace

bool TaskRegistry::RegisterFactory(std::string typeName, TaskFactory factory) {
    if (typeName.empty() || !factory) {
        Log::Error("TaskRegistry: a task type needs a name and a factory");
        return false;
    }
    if (BehaviourTreeAsset::IsBuiltinType(typeName)) {
        Log::Error(fmt::format("TaskRegistry: \"{}\" is a built-in node type", typeName));
        return false;
    }
    Table()[std::move(typeName)] = factory;
    return true;
}

bool TaskRegistry::Unregister(std::string_view typeName) {
    auto& t = Table();
    auto it = t.find(typeName);
    if (it == t.end()) return false;
    t.erase(it);
    return true;
}

TaskFactory TaskRegistry::Find(std::string_view typeName) {
    auto& t = Table();
    auto it = t.find(typeName);
    return it == t.end() ? nullptr : it->second;
}

}  // namespace engine::bt
