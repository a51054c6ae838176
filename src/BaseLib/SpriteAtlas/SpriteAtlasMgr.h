// The sprite atlases of the interface: an index from picture name to atlas name, read at start-up
// from the atlas index "Atlas/AtlasInfoFile.prefab" (SpriteAtlasInfo), and the atlases themselves
// ("Atlas/<name>.spriteAtlas", engine::SpriteAtlas), each loaded on first use and kept for the life
// of the program. Screens ask for a picture by name alone (the index says which atlas holds it) or
// by atlas and name.
//
// Loads: an atlas in the cache answers at once (the request completes inside the call). Requests for
// an atlas that is loading wait for that one load, however many arrive. A load that fails is logged
// and not kept: every request waiting for it gets nullptr, and the next request tries again. An
// atlas that was unloaded with its package since counts as not loaded.
//
// While the manager exists it is the UI's sprite resolver (engine::Sprite::SetResolver): an image
// that names (atlas, sprite) of a loaded atlas gets that sprite with its size and borders (nullptr,
// and the image's warning, when the atlas has no such sprite); an atlas not loaded yet gives the
// engine's placeholder (the names, size 0 x 0), as without a resolver.
//
// A single instance (SingleInstance). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BaseLib/Module/SingleInstance.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Routines/Task.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/SpriteAtlas.h"

namespace BaseLib {

class SpriteAtlasMgr : public SingleInstance<SpriteAtlasMgr> {
    friend class SingleInstance<SpriteAtlasMgr>;

public:
    static constexpr const char* kAtlasInfoFile = "AtlasInfoFile";

    ~SpriteAtlasMgr();

    // Empties the index, then fills it from the atlas index: every picture name of every record, in
    // order, maps to the record's atlas (a name listed twice keeps its last atlas). True when the
    // index was read; false when it is missing (the index stays empty) or refused (logged).
    engine::Task<bool> ReloadAtlasInfo();
    // The picture from the atlas the index names for it; nullptr, without any load, for an empty name
    // or one the index does not list, and when its atlas cannot be loaded.
    engine::Task<std::shared_ptr<const engine::Sprite>> LoadSprite(std::string pngName);
    // The picture `pngName` of the atlas `atlasName` (loaded on first use); nullptr when the atlas
    // has no such picture (an empty name only loads the atlas) or cannot be loaded (logged).
    engine::Task<std::shared_ptr<const engine::Sprite>> LoadSprite(std::string atlasName, std::string pngName);

    // The atlas the index names for a picture; empty when none.
    static std::string GetAtlasName(std::string_view pngName);
    // The index (picture name -> atlas name); nullptr before the first reload.
    static const std::unordered_map<std::string, std::string>* AtlasDict() { return _atlasDict.get(); }
    // The loaded atlas of that name, or nullptr.
    std::shared_ptr<engine::SpriteAtlas> GetCachedAtlas(const std::string& atlasName) const;
    size_t CachedAtlasCount() const { return _atlasCache.size(); }
    bool IsAtlasLoading(const std::string& atlasName) const { return m_loading.count(atlasName) != 0; }

    // Tests only: destroys the instance and forgets the index.
    static void ResetForTests();

private:
    using AtlasPtr = std::shared_ptr<engine::SpriteAtlas>;
    struct InFlight {
        uint64_t id = 0;
        engine::CompletionSource<AtlasPtr> done;
    };

    SpriteAtlasMgr();
    engine::Task<> RunAtlasLoad(std::string atlasName, uint64_t id, engine::CompletionSource<AtlasPtr> done);
    static std::shared_ptr<const engine::Sprite> ResolveSprite(const std::string& atlas, const std::string& name);

    // Class-wide: made on the first reload.
    static inline std::unique_ptr<std::unordered_map<std::string, std::string>> _atlasDict;
    static inline SpriteAtlasMgr* s_live = nullptr;  // the instance the sprite resolver reads

    std::unordered_map<std::string, AtlasPtr> _atlasCache;
    std::unordered_map<std::string, InFlight> m_loading;  // atlases being loaded, by name
    uint64_t m_nextLoadId = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    engine::CancellationScope m_scope;  // the atlas loads
};

}  // namespace BaseLib
