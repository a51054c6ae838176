#include "engine/BehaviourTree/BehaviourManager.h"

#include "engine/BehaviourTree/IBehaviourOwner.h"
#include "engine/Platform/Log.h"

namespace engine::bt {

BehaviourManager::~BehaviourManager() {
    if (m_depth > 0) Log::Error("BehaviourManager destroyed from inside one of its trees' tasks");
    DestroyAll();
}

bool BehaviourManager::Owns(const BehaviourTree* tree) const { return tree && tree->m_manager == this; }

BehaviourTree* BehaviourManager::Create(std::shared_ptr<const BehaviourTreeAsset> asset, IBehaviourOwner* owner) {
    Scope scope(*this);
    std::unique_ptr<BehaviourTree> tree(new BehaviourTree(*this, owner));
    BehaviourTree* t = tree.get();
    t->m_slot = static_cast<int32_t>(m_trees.size());
    m_trees.push_back(std::move(tree));
    ++m_live;
    if (asset) t->SetAsset(std::move(asset));
    return t->m_destroyed ? nullptr : t;  // a task that destroyed its tree while loading
}

void BehaviourManager::EnableBehaviour(BehaviourTree* tree) {
    if (!Owns(tree) || tree->m_destroyed || tree->m_orderIndex >= 0) return;
    tree->m_orderIndex = static_cast<int32_t>(m_order.size());
    m_order.push_back(tree);
    ++m_enabled;
}

void BehaviourManager::DisableBehaviour(BehaviourTree* tree) {
    if (!Owns(tree) || tree->m_destroyed || tree->m_orderIndex < 0) return;
    Scope scope(*this);
    m_order[static_cast<size_t>(tree->m_orderIndex)] = nullptr;
    tree->m_orderIndex = -1;
    m_orderHoles = true;
    --m_enabled;
    tree->RequestStop();
}

void BehaviourManager::Destroy(BehaviourTree* tree) {
    if (!Owns(tree) || tree->m_destroyed) return;
    Scope scope(*this);
    DisableBehaviour(tree);
    if (tree->m_destroyed) return;  // destroyed by one of its own OnEnd calls
    tree->m_destroyed = true;
    tree->MarkDestroyed();
    --m_live;
    m_released.push_back(tree);
}

void BehaviourManager::DestroyAll() {
    Scope scope(*this);
    for (size_t i = 0; i < m_trees.size(); ++i) Destroy(m_trees[i].get());
}

void BehaviourManager::Tick() {
    if (m_depth > 0) {
        Log::Error("BehaviourManager.Tick: called from inside a behaviour task; ignored");
        return;
    }
    Scope scope(*this);
    m_ticking = true;
    // Trees enabled by this tick's tasks are appended behind `count` and wait for the next tick;
    // trees disabled meanwhile leave a null in their place.
    const size_t count = m_order.size();
    // The trees are scattered objects, each tick a chain of misses: while this one ticks, fetch the
    // tree three ahead, the arrays and owner of the one two ahead (its object fetched the step
    // before), and let the owner of the next one fetch what its tasks read first. Hints only.
    for (size_t i = 0; i < count && i < 2; ++i)
        if (m_order[i]) __builtin_prefetch(m_order[i]);
    for (size_t i = 0; i < count; ++i) {
        if (i + 3 < count && m_order[i + 3]) __builtin_prefetch(m_order[i + 3]);
        if (i + 2 < count && m_order[i + 2]) m_order[i + 2]->PrefetchTick();
        if (i + 1 < count && m_order[i + 1] && m_order[i + 1]->m_owner) m_order[i + 1]->m_owner->PrefetchForTick();
        BehaviourTree* t = m_order[i];
        if (!t) continue;
        m_current = t;
        t->TickOnce();
    }
    m_current = nullptr;
    m_ticking = false;
}

void BehaviourManager::Flush() {
    ++m_depth;  // task destructors may call back in
    for (;;) {
        if (m_orderHoles) {
            size_t w = 0;
            for (size_t r = 0; r < m_order.size(); ++r) {
                if (!m_order[r]) continue;
                m_order[w] = m_order[r];
                m_order[w]->m_orderIndex = static_cast<int32_t>(w);
                ++w;
            }
            m_order.resize(w);
            m_orderHoles = false;
        }
        if (m_released.empty()) break;
        for (size_t i = 0; i < m_released.size(); ++i) {
            const auto slot = static_cast<size_t>(m_released[i]->m_slot);
            std::unique_ptr<BehaviourTree> dead = std::move(m_trees[slot]);
            if (slot + 1 != m_trees.size()) {
                m_trees[slot] = std::move(m_trees.back());
                m_trees[slot]->m_slot = static_cast<int32_t>(slot);
            }
            m_trees.pop_back();
            dead.reset();
        }
        m_released.clear();
    }
    --m_depth;
}

}  // namespace engine::bt
