/*
 * Finds a picture's atlas in a class-wide index, then serves the sprite from a per-instance cache
 * or from an atlas load shared by all requests for that name. The first request for an atlas
 * registers an in-flight entry and starts the load; later ones wait on the same completion. The
 * load fills the cache, removes its entry and wakes the waiters. Code that resumes after a wait
 * checks a liveness token before touching the instance, because the manager may have been
 * destroyed meanwhile.
 */
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"

#include <exception>

#include <fmt/format.h>

#include "BaseLib/ResLoader/ResPathUtils.h"
#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasInfo.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Content/TextAsset.h"

namespace BaseLib {

// The resolver is a static function, so it reaches this instance through s_live, which is set
// before the resolver is installed.
SpriteAtlasMgr::SpriteAtlasMgr() {
    s_live = this;
    engine::Sprite::SetResolver(&SpriteAtlasMgr::ResolveSprite);
}

SpriteAtlasMgr::~SpriteAtlasMgr() {
    // The resolver stays installed: without an instance it answers as the engine's default does.
    if (s_live == this) s_live = nullptr;
    // The token must expire before the cancel: loads and waiters that end because of it then see
    // the manager as gone and leave its maps alone.
    m_alive.reset();
    m_scope.Cancel();  // every waiter of a load still running is woken with nullptr
}

void SpriteAtlasMgr::ResetForTests() {
    SingleInstance<SpriteAtlasMgr>::ResetForTests();
    // The index is static and outlives the instance, so it has to be dropped separately.
    _atlasDict.reset();
}

std::string SpriteAtlasMgr::GetAtlasName(std::string_view pngName) {
    if (!_atlasDict) return {};
    auto it = _atlasDict->find(std::string(pngName));
    return it == _atlasDict->end() ? std::string() : it->second;
}

std::shared_ptr<engine::SpriteAtlas> SpriteAtlasMgr::GetCachedAtlas(const std::string& atlasName) const {
    auto it = _atlasCache.find(atlasName);
    // An entry whose atlas was destroyed stays in the map but counts as absent, until a new load
    // replaces it in RunAtlasLoad.
    if (it == _atlasCache.end() || !it->second || it->second->IsDestroyed()) return nullptr;
    return it->second;
}

std::shared_ptr<const engine::Sprite> SpriteAtlasMgr::ResolveSprite(const std::string& atlas, const std::string& name) {
    // Resolving never starts a load; it only looks at what is already cached.
    if (s_live)
        if (auto loaded = s_live->GetCachedAtlas(atlas)) return loaded->GetSprite(name);
    return std::make_shared<const engine::Sprite>(atlas, name, engine::Vector2{});
}

engine::Task<bool> SpriteAtlasMgr::ReloadAtlasInfo() {
    if (!_atlasDict) _atlasDict = std::make_unique<std::unordered_map<std::string, std::string>>();
    // Emptied before the wait, so look-ups made while the index loads find nothing rather than old
    // entries.
    _atlasDict->clear();
    const std::string path = ResPathUtils::GetAtlasPrefab(kAtlasInfoFile);
    std::shared_ptr<engine::TextAsset> index = co_await ResourceManager::LoadAssetAsync<engine::TextAsset>(path);
    if (!index) co_return false;  // no index: every look-up by picture name answers nullptr
    std::string error;
    auto records = SpriteAtlasInfo::ParseIndex(index->Text(), error);
    if (!records) {
        Logger::LogError(fmt::format("SpriteAtlasMgr.ReloadAtlasInfo() => the atlas index {} is refused: {}", path, error));
        co_return false;
    }
    // Checked again because ResetForTests can drop the static index while the load above is
    // awaited.
    if (!_atlasDict) _atlasDict = std::make_unique<std::unordered_map<std::string, std::string>>();
    for (const SpriteAtlasInfo& info : *records)
        for (const std::string& name : info.pngNames) (*_atlasDict)[name] = info.key;
    co_return true;
}

engine::Task<std::shared_ptr<const engine::Sprite>> SpriteAtlasMgr::LoadSprite(std::string pngName) {
    if (pngName.empty()) co_return nullptr;
    std::string atlasName = GetAtlasName(pngName);
    if (atlasName.empty()) {
        Logger::LogMagenta("SpriteAtlasMgr.LoadSprite() => no atlas lists the picture " + pngName);
        co_return nullptr;
    }
    co_return co_await LoadSprite(std::move(atlasName), std::move(pngName));
}

engine::Task<std::shared_ptr<const engine::Sprite>> SpriteAtlasMgr::LoadSprite(std::string atlasName,
                                                                                std::string pngName) {
    if (auto atlas = GetCachedAtlas(atlasName)) co_return atlas->GetSprite(pngName);
    // Taken before the wait, since the member itself cannot be read afterwards if the manager has
    // gone.
    std::weak_ptr<int> alive = m_alive;
    engine::CompletionSource<AtlasPtr> done;
    if (auto it = m_loading.find(atlasName); it != m_loading.end()) {
        done = it->second.done;
    } else {
        if (!engine::AssetLoaders::IsRegistered(engine::AssetKind::Atlas)) engine::SpriteAtlas::RegisterLoader();
        const uint64_t id = ++m_nextLoadId;
        // The entry goes in before the load starts. A load that finished inside Run would
        // otherwise find nothing to erase, and the entry added afterwards would stay, making the
        // name look in flight for good.
        m_loading.emplace(atlasName, InFlight{id, done});
        // The load runs on its own, so that it ends (and wakes every waiter) whatever happens to the
        // request that started it.
        m_scope.Run(RunAtlasLoad(atlasName, id, done));
    }
    AtlasPtr atlas = co_await done;
    // The token is tested for a load that succeeded just as the manager went away; the request
    // then still answers nullptr.
    if (!atlas || alive.expired()) co_return nullptr;
    co_return atlas->GetSprite(pngName);
}

engine::Task<> SpriteAtlasMgr::RunAtlasLoad(std::string atlasName, uint64_t id, engine::CompletionSource<AtlasPtr> done) {
    // Whatever ends this routine (its end, the manager going), the load is no longer in flight and
    // every waiter wakes with what it loaded (nullptr for nothing).
    struct Publish {
        SpriteAtlasMgr* self;
        std::weak_ptr<int> alive;
        std::string name;
        uint64_t id;
        engine::CompletionSource<AtlasPtr> done;
        AtlasPtr result;
        // Erases the entry before completing, so a waiter that asks again as it wakes does not
        // join the load that has just ended.
        ~Publish() {
            if (!alive.expired()) {
                auto it = self->m_loading.find(name);
                // The id keeps this load from erasing an entry that a different load has
                // registered under the same name.
                if (it != self->m_loading.end() && it->second.id == id) self->m_loading.erase(it);
            }
            done.TrySetResult(alive.expired() ? nullptr : result);
        }
    };
    // Built before the first wait, so every way out from here on runs its destructor. The result
    // starts as nullptr and is set only on the last line, so each early return publishes a
    // failure.
    Publish publish{this, m_alive, atlasName, id, std::move(done), nullptr};
    const std::string path = ResPathUtils::GetSpriteAtlasPath(atlasName);
    AtlasPtr atlas;
    try {
        atlas = co_await ResourceManager::LoadAssetAsync<engine::SpriteAtlas>(path);
    } catch (const std::exception& e) {
        Logger::LogError(fmt::format("SpriteAtlasMgr.LoadSprite() => loading the atlas {} threw: {}", path, e.what()));
    }
    // Must come before the cache is touched, because the map belongs to an instance that may no
    // longer exist.
    if (publish.alive.expired()) co_return;
    if (!atlas || atlas->IsDestroyed()) {
        Logger::LogError(fmt::format(
            "SpriteAtlasMgr.LoadSprite() => the atlas {} could not be loaded ({}); the next request tries again",
            atlasName, path));
        co_return;
    }
    // A load of the same name cannot have finished meanwhile, except one whose atlas has gone since.
    AtlasPtr& slot = _atlasCache[atlasName];
    // A live atlas already in the slot is kept; only an empty or destroyed one is replaced.
    if (!slot || slot->IsDestroyed()) slot = atlas;
    publish.result = std::move(atlas);
}

}  // namespace BaseLib
