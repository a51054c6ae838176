// A task: a leaf of a behaviour tree, made by its registered type name (TaskRegistry) once per tree
// instance. The tree calls, on the main thread:
//   OnLoad(fields)  once, right after creation, with the node's fields (read fields only; the same
//                   call also validates the asset on a throw-away instance, without a tree)
//   OnAwake()       once per task object, the first time its tree is ticked
//   OnStart()       each time execution enters the task
//   OnUpdate()      each tick while it runs; Running keeps it running, Success/Failure finish it
//   OnEnd()         when it finished, or when it is aborted while running (conditional abort, parallel
//                   failure, tree disabled or destroyed); always paired with an OnStart
// A task may disable or destroy its own tree (or another) from any hook: the rest of that tree's tick
// is abandoned and its running tasks get OnEnd once the hook has returned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "engine/Support/SmallObjectPool.h"

namespace engine::bt {

class BehaviourTree;
class IBehaviourOwner;
class TaskFields;
class VariableTable;

enum class TaskStatus : uint8_t { Failure, Success, Running };

// "Failure", "Success" or "Running".
const char* TaskStatusName(TaskStatus status);

class Task {
public:
    Task() = default;
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Every tree instance makes its tasks, and monsters arrive and die in waves: task objects take
    // their memory from the small-object pool (the virtual destructor hands the real size to the sized
    // delete). Over-aligned types keep the heap's aligned form.
    static void* operator new(std::size_t size) { return SmallObjectPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { SmallObjectPool::Deallocate(p, size); }
    static void* operator new(std::size_t size, std::align_val_t al) { return ::operator new(size, al); }
    static void operator delete(void* p, std::align_val_t al) noexcept { ::operator delete(p, al); }

    // Conditionals answer Success/Failure at once and are what conditional aborts re-evaluate.
    virtual bool IsConditional() const { return false; }

    virtual void OnLoad(const TaskFields& fields) { (void)fields; }
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}

    // The tree this task belongs to (not available inside OnLoad of the validation instance).
    BehaviourTree& Tree() const { return *m_tree; }
    bool HasTree() const { return m_tree != nullptr; }
    IBehaviourOwner* Owner() const;
    template <class T>
    T* OwnerAs() const {
        return dynamic_cast<T*>(Owner());
    }
    VariableTable& Variables() const;
    // The registered type name and the node's "name" (may be empty).
    const std::string& TypeName() const;
    const std::string& NodeName() const;
    // Between OnStart and OnEnd.
    bool IsRunning() const;

private:
    friend class BehaviourTree;
    friend class TaskRegistry;
    // Hooks the tree must call: a type registered with TaskRegistry::Register that keeps the empty
    // OnStart or OnEnd of this class clears its bit, so that entering and leaving it costs no call.
    static constexpr uint8_t kCallsOnStart = 1, kCallsOnEnd = 2;
    BehaviourTree* m_tree = nullptr;
    int32_t m_node = -1;
    uint8_t m_hookCalls = kCallsOnStart | kCallsOnEnd;
};

}  // namespace engine::bt
