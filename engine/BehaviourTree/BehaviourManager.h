// Owns behaviour trees and ticks them, manually: the game calls Tick() once per step; there is no
// timer of its own. Enabled trees are ticked in start order (the order EnableBehaviour was called).
//
// Safe against changes from inside tasks: a task may disable or destroy its own tree or any other,
// enable trees and create trees, while a tick runs.
//   - A tree disabled or destroyed while one of its tasks runs code abandons the rest of its tick;
//     its running tasks get OnEnd right after that task's hook returns.
//   - Any other tree disabled or destroyed gets OnEnd for its running tasks at once and is not
//     ticked again (in this tick either).
//   - A destroyed tree answers IsDestroyed() (and Ref<BehaviourTree> answers not alive) at once; its
//     memory is released when the outermost manager call (the Tick) returns.
//   - Trees enabled during a tick are first ticked by the next Tick.
// Tick from inside a task is refused (logged).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/BehaviourTree/BehaviourTree.h"

namespace engine::bt {

class BehaviourManager {
public:
    BehaviourManager() = default;
    // Destroys every tree (running tasks get OnEnd).
    ~BehaviourManager();
    BehaviourManager(const BehaviourManager&) = delete;
    BehaviourManager& operator=(const BehaviourManager&) = delete;

    // A new, disabled tree; `asset` may be null (set one later with SetAsset).
    BehaviourTree* Create(std::shared_ptr<const BehaviourTreeAsset> asset, IBehaviourOwner* owner = nullptr);
    // Starts ticking the tree (at the end of the start order); nothing when already enabled.
    void EnableBehaviour(BehaviourTree* tree);
    // Stops ticking it; its running tasks get OnEnd. Enabled again, it starts over from the root.
    void DisableBehaviour(BehaviourTree* tree);
    // Disables it, then releases it (see above). Null and already destroyed trees are ignored.
    void Destroy(BehaviourTree* tree);
    void DestroyAll();

    // One tick of every enabled tree.
    void Tick();

    bool IsTicking() const { return m_ticking; }
    // The tree whose tick is running, or nullptr.
    BehaviourTree* TickingTree() const { return m_current; }
    // Trees made and not destroyed.
    size_t TreeCount() const { return m_live; }
    size_t EnabledCount() const { return m_enabled; }

private:
    friend class BehaviourTree;

    // Any manager call that may run task code holds one; the last one out compacts the start order
    // and releases destroyed trees.
    class Scope {
    public:
        explicit Scope(BehaviourManager& m) : m_m(m) { ++m_m.m_depth; }
        ~Scope() {
            if (--m_m.m_depth == 0) m_m.Flush();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BehaviourManager& m_m;
    };

    bool Owns(const BehaviourTree* tree) const;
    void Flush();

    std::vector<std::unique_ptr<BehaviourTree>> m_trees;  // tree->m_slot
    std::vector<BehaviourTree*> m_order;                  // start order; null = disabled meanwhile
    std::vector<BehaviourTree*> m_released;               // destroyed, memory not yet released
    BehaviourTree* m_current = nullptr;
    int m_depth = 0;
    bool m_ticking = false;
    bool m_orderHoles = false;
    size_t m_live = 0;
    size_t m_enabled = 0;
};

}  // namespace engine::bt
