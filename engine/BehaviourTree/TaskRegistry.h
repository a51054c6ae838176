// Task types by name, for tree assets: TaskRegistry::Register<MoveAction>("MoveAction"). Assets look
// the names up when they load, so types are registered before their assets are loaded. The names of
// the built-in nodes (Sequence, Inverter, ...) cannot be registered.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/BehaviourTree/Task.h"

namespace engine::bt {

using TaskFactory = std::unique_ptr<Task> (*)();

class TaskRegistry {
public:
    template <class T>
    static bool Register(std::string typeName) {
        return RegisterFactory(std::move(typeName), []() -> std::unique_ptr<Task> {
            auto task = std::make_unique<T>();
            task->m_hookCalls = HookCalls<T>();
            return task;
        });
    }
    // Replaces an earlier registration of the name. False (logged) for an empty or built-in name.
    static bool RegisterFactory(std::string typeName, TaskFactory factory);
    static bool Unregister(std::string_view typeName);
    // nullptr when the name is not registered.
    static TaskFactory Find(std::string_view typeName);
    static bool IsRegistered(std::string_view typeName) { return Find(typeName) != nullptr; }

private:
    // The hooks T declares itself or inherits from a class between it and Task. A hook that cannot
    // be named from here (not public) counts as declared.
    template <class T>
    static constexpr uint8_t HookCalls() {
        constexpr bool keepsStart = requires { requires std::is_same_v<decltype(&T::OnStart), void (Task::*)()>; };
        constexpr bool keepsEnd = requires { requires std::is_same_v<decltype(&T::OnEnd), void (Task::*)()>; };
        return static_cast<uint8_t>((keepsStart ? 0 : Task::kCallsOnStart) | (keepsEnd ? 0 : Task::kCallsOnEnd));
    }
};

}  // namespace engine::bt
