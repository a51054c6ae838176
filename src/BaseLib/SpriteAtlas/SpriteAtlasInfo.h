// One record of the atlas index: an atlas and the pictures packed in it. The index is the content
// object "Atlas/AtlasInfoFile.prefab" (a data asset), UTF-8 JSON carrying the records in order:
//
//   {"atlases": [
//      {"key": "Common", "pngNames": ["btn_yellow", "icon_gold"]},
//      {"key": "Game", "pngNames": ["hp_red", "hp_green"]}]}
//
// `key` is the atlas name (the atlas is the content file "Atlas/" + key + ".spriteAtlas"), not
// empty; `pngNames` the picture names (texts, not empty). "comment" keys are ignored; anything else
// refuses the whole index.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BaseLib {

struct SpriteAtlasInfo {
    std::string key;
    std::vector<std::string> pngNames;

    // The records of an index text, in order; nullopt with the reason in `error` when the text is
    // not an index.
    static std::optional<std::vector<SpriteAtlasInfo>> ParseIndex(std::string_view json, std::string& error);
};

}  // namespace BaseLib
