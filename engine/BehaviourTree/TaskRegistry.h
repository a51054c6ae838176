// Task types by name, for tree assets: TaskRegistry::Register<MoveAction>("MoveAction"). Assets look
// the names up when they load, so types are registered before their assets are loaded. The names of
// the built-in nodes (Sequence, Inverter, ...) cannot be registered.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/BehaviourTree/Task.h"

namespace engine::bt {

using TaskFactory = std::unique_ptr<Task> (*)();

class TaskRegistry {
public:
    template <class T>
    static bool Register(std::string typeName) {
        return RegisterFactory(std::move(typeName), []() -> std::unique_ptr<Task> { return std::make_unique<T>(); });
    }
    // Replaces an earlier registration of the name. False (logged) for an empty or built-in name.
    static bool RegisterFactory(std::string typeName, TaskFactory factory);
    static bool Unregister(std::string_view typeName);
    // nullptr when the name is not registered.
    static TaskFactory Find(std::string_view typeName);
    static bool IsRegistered(std::string_view typeName) { return Find(typeName) != nullptr; }
};

}  // namespace engine::bt
