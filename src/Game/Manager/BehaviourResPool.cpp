/*
 * Loads behaviour trees on demand and keeps each result by path in one static map, so later
 * requests are answered without loading. A request looks in the map, waits for the asset, looks
 * again, then parses and stores.
 */
#include "Game/Manager/BehaviourResPool.h"

#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Content/TextAsset.h"

namespace Game {

using engine::bt::BehaviourTreeAsset;

OrderedMap<std::string, std::shared_ptr<const BehaviourTreeAsset>>& BehaviourResPool::Trees() {
    static OrderedMap<std::string, std::shared_ptr<const BehaviourTreeAsset>> trees;
    return trees;
}

engine::Task<std::shared_ptr<const BehaviourTreeAsset>> BehaviourResPool::Load(const std::string& wanted) {
    // Find answers with the address of the stored entry, so a remembered failure also counts as
    // known and returns its null tree without another load.
    if (const auto* known = Trees().Find(wanted)) co_return *known;
    const std::string path = wanted;  // the caller's string need not outlive the load
    std::shared_ptr<engine::Asset> asset = co_await BaseLib::ResourceManager::LoadAssetAsync(path);
    // Another fighter's load of the same tree may have finished meanwhile.
    if (const auto* known = Trees().Find(path)) co_return *known;
    std::shared_ptr<const BehaviourTreeAsset> tree = Parse(path, asset);
    Trees().Set(path, tree);  // a failure too, so that it is reported once
    co_return tree;
}

std::shared_ptr<const BehaviourTreeAsset> BehaviourResPool::Parse(const std::string& path,
                                                                  const std::shared_ptr<engine::Asset>& asset) {
    // The cast gives null both for a missing asset and for one of another type, so one branch
    // handles both.
    auto* text = dynamic_cast<engine::TextAsset*>(asset.get());
    if (!text) {
        BaseLib::Logger::LogError("BehaviourResPool: no behaviour tree at " + path + "; the fighters go without behaviour");
        return nullptr;
    }
    std::shared_ptr<const BehaviourTreeAsset> tree = BehaviourTreeAsset::Parse(text->Text(), path);
    if (!tree)
        BaseLib::Logger::LogError("BehaviourResPool: the behaviour tree " + path +
                                  " is refused (see above); the fighters go without behaviour");
    return tree;
}

// Drops the pool's share only: a tree that a fighter still holds lives on. Remembered failures go
// too, so their paths are tried again.
void BehaviourResPool::Release() { Trees().Clear(); }

// Includes paths whose load failed, since they are stored as null trees.
size_t BehaviourResPool::Count() { return Trees().Size(); }

}  // namespace Game
