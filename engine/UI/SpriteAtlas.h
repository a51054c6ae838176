// A sprite atlas loaded from a content package (asset kind "atlas"): the index of the sprites packed
// in it, by name, each with its size in pixels, its nine-slice borders and, where one was authored,
// its picture (PNG bytes that the content build embeds; only a drawing back end decodes them).
//
// Asset bytes: UTF-8 JSON
//
//   {"name": "Common",
//    "sprites": [
//      {"name": "btn_yellow", "size": [300, 120], "border": [20, 20, 20, 20]},
//      {"name": "icon_gold", "size": [64, 64], "picture": "iVBORw0KGgo..."}]}
//
// `name` is the atlas name the sprites carry (Sprite::Atlas); `sprites` lists every sprite once,
// with a non-empty name, a `size` [w, h] and optional `border` [left, bottom, right, top], all finite
// and not negative, and an optional `picture`: a PNG file in base64 (it must decode and start with
// the PNG signature). "comment" keys are ignored; anything else is refused as a whole (Parse answers
// nullptr with the reason).
//
// Unloaded with its package, the atlas forgets its sprites (sprites already handed out stay valid).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <functional>
#include <map>
#include <vector>

#include "engine/Content/Asset.h"
#include "engine/UI/Sprite.h"

namespace engine {

class SpriteAtlas final : public Asset {
public:
    static constexpr uint32_t kMaxPictureSide = 4096;

    // Width and height from a PNG file's signature and header chunk; nullopt when the bytes do not
    // start as a PNG file does (or give a side of 0).
    static std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::vector<uint8_t>& bytes);

    SpriteAtlas(std::string path, std::string name, std::vector<std::shared_ptr<const Sprite>> sprites);

    // The atlas name (the one its sprites carry).
    const std::string& Name() const { return m_name; }
    // The sprite of that name, or nullptr (also once the atlas is unloaded).
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    size_t SpriteCount() const { return m_sprites.size(); }
    // The sprites in the order of the asset.
    const std::vector<std::shared_ptr<const Sprite>>& Sprites() const { return m_sprites; }

    // The atlas described by `json`, or nullptr with the reason in `error`. `path` is the asset path.
    static std::shared_ptr<SpriteAtlas> Parse(std::string path, std::string_view json, std::string& error);
    // Registers the loader of the kind "atlas" (replacing any other): the asset becomes a SpriteAtlas,
    // a refused one is logged with its path and package and gives nothing.
    static void RegisterLoader();

protected:
    void OnUnload() override;

private:
    std::string m_name;
    std::vector<std::shared_ptr<const Sprite>> m_sprites;
    std::map<std::string, size_t, std::less<>> m_byName;
};

}  // namespace engine
