/*
 * Answers a task's queries through its tree pointer and node index; names come from the shared
 * asset, running state from the tree.
 */
#include "engine/BehaviourTree/Task.h"

#include "engine/BehaviourTree/BehaviourTree.h"

namespace engine::bt {

namespace {
const std::string kNoName;
}

const char* TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Failure: return "Failure";
        case TaskStatus::Success: return "Success";
        case TaskStatus::Running: return "Running";
    }
    return "Failure";
}

IBehaviourOwner* Task::Owner() const { return m_tree ? m_tree->Owner() : nullptr; }

// Precondition: the task has a tree, since a reference return cannot express its absence.
VariableTable& Task::Variables() const { return m_tree->Variables(); }

const std::string& Task::TypeName() const {
    return m_tree && m_tree->m_asset ? m_tree->m_asset->NodeAt(m_node).type : kNoName;
}

const std::string& Task::NodeName() const {
    return m_tree && m_tree->m_asset ? m_tree->m_asset->NodeAt(m_node).name : kNoName;
}

// The flag is kept per node in the tree, not in the task.
bool Task::IsRunning() const { return m_tree && m_tree->m_state[static_cast<size_t>(m_node)].active; }

}  // namespace engine::bt
