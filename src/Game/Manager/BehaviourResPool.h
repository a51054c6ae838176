// The behaviour tree assets of the battle, by resource path ("Behaviour/<name>.asset", a data
// asset holding the tree's JSON text, engine/BehaviourTree/FORMAT.md): each is read and parsed
// once per battle and shared by every fighter that runs it. Release (at the battle's Dispose)
// forgets them.
//
// A missing asset or one the runtime refuses (an unknown task type, a bad field) answers nullptr
// and is logged once per battle; the fighter then goes without behaviour. Task types must be
// registered (RegisterBattleTasks) before the first load.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Game/Common/OrderedMap.h"
#include "engine/BehaviourTree/BehaviourTreeAsset.h"
#include "engine/Content/Asset.h"
#include "engine/Routines/Task.h"

namespace Game {

class BehaviourResPool {
public:
    BehaviourResPool() = delete;

    // `path` is read only before the routine first waits (a load keeps its own copy), so a
    // temporary will do; a tree already known costs no copy.
    static engine::Task<std::shared_ptr<const engine::bt::BehaviourTreeAsset>> Load(const std::string& path);
    static void Release();
    static size_t Count();

private:
    static std::shared_ptr<const engine::bt::BehaviourTreeAsset> Parse(const std::string& path,
                                                                       const std::shared_ptr<engine::Asset>& asset);
    static OrderedMap<std::string, std::shared_ptr<const engine::bt::BehaviourTreeAsset>>& Trees();
};

}  // namespace Game
