/*
 * Recycles model objects through one first-in, first-out queue per resource path: CollectObject
 * appends at the back, ConstructObject takes from the front and turns to the resource manager once
 * the queue holds nothing usable. The queues and the pool root are function-local statics, so both
 * outlast a battle; ReleaseBattleRes empties the queues but leaves the root set.
 */
#include "Game/Manager/ModelResPool.h"

#include "BaseLib/ResLoader/ResourceManager.h"

namespace Game {

using engine::GameObject;

namespace {

engine::Ref<engine::Transform>& Root() {
    static engine::Ref<engine::Transform> root;
    return root;
}

}  // namespace

OrderedMap<std::string, std::deque<engine::Ref<GameObject>>>& ModelResPool::UnitObjectPool() {
    static OrderedMap<std::string, std::deque<engine::Ref<GameObject>>> pool;
    return pool;
}

void ModelResPool::SetBattleResPoolRoot(engine::Transform* root) { Root() = root; }

engine::Transform* ModelResPool::BattleResPoolRoot() { return Root().Get(); }

// No copy of the path: a unit arriving from the pool allocates nothing here.
engine::Task<GameObject*> ModelResPool::ConstructObject(const std::string& path) {
    if (auto* queue = UnitObjectPool().Find(path)) {
        while (!queue->empty()) {
            // The handle is copied before pop_front destroys the queue's own element. Dead handles
            // are dropped on the way: with [destroyed, live] both are popped and the second is
            // returned.
            engine::Ref<GameObject> obj = queue->front();
            queue->pop_front();
            if (obj && !obj->IsBeingDestroyed()) co_return obj.Get();
        }
    }
    co_return co_await BaseLib::ResourceManager::ConstructObjAsync(path);
}

void ModelResPool::CollectObject(const std::string& path, GameObject* obj) {
    if (!obj) return;
    auto& queue = UnitObjectPool()[path];
    // Handles whose object was destroyed meanwhile still count: 11 entries, three of them dead,
    // turn the next object away.
    if (queue.size() >= kMaxPerPath) {
        BaseLib::ResourceManager::CollectObj(obj, true);
        return;
    }
    queue.emplace_back(obj);
    obj->SetActive(false);
    obj->transform()->SetParent(BattleResPoolRoot(), false);
}

void ModelResPool::ReleaseBattleRes() {
    for (auto& [path, queue] : UnitObjectPool()) {
        for (auto& obj : queue)
            if (GameObject* go = obj.Get()) BaseLib::ResourceManager::CollectObj(go, true);
        queue.clear();
    }
    UnitObjectPool().Clear();
}

size_t ModelResPool::PooledCount(const std::string& path) {
    const auto* queue = UnitObjectPool().Find(path);
    return queue ? queue->size() : 0;
}

size_t ModelResPool::PooledCount() {
    size_t n = 0;
    for (const auto& [path, queue] : UnitObjectPool()) n += queue.size();
    return n;
}

}  // namespace Game
