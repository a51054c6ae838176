// Keeps the models that units, hit-point bars and doors give back, up to 11 per resource path, so
// that the next unit of the same kind does not build its model again. Everything it holds goes
// back to the resource manager when the battle ends (ReleaseBattleRes).
//
// Pooled objects wait inactive under BattleResPoolRoot (the battle root's "Pool" node). Objects are
// held by handles: one destroyed meanwhile is skipped, never handed out.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "Game/Common/OrderedMap.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"

namespace Game {

class ModelResPool {
public:
    ModelResPool() = delete;

    static constexpr size_t kMaxPerPath = 11;

    static void SetBattleResPoolRoot(engine::Transform* root);
    static engine::Transform* BattleResPoolRoot();

    // The oldest pooled object of the path, unchanged (inactive, under the pool node; the caller
    // re-parents, places and activates it); otherwise the resource manager's new instance of the
    // path, or nullptr when it cannot be built. `path` is read only before the routine first waits
    // (what the resource manager keeps of it, it copies), so a temporary will do.
    static engine::Task<engine::GameObject*> ConstructObject(const std::string& path);
    // Parks the object for the path; with 11 or more waiting it goes back to the resource manager.
    // nullptr is ignored.
    static void CollectObject(const std::string& path, engine::GameObject* obj);
    // Every pooled object back to the resource manager; the pool is empty afterwards.
    static void ReleaseBattleRes();

    // Objects waiting for `path` / for all paths.
    static size_t PooledCount(const std::string& path);
    static size_t PooledCount();

private:
    static OrderedMap<std::string, std::deque<engine::Ref<engine::GameObject>>>& UnitObjectPool();
};

}  // namespace Game
