// The source form of sprite pictures: PNG files in a pictures folder beside the atlas indexes, one
// folder per atlas (named as the atlas's "name"), one file per sprite (named as the sprite, ".png"):
//
//   content/atlas/pictures/Common/icon_gold.png   -> sprite "icon_gold" of the atlas "Common"
//
// The content build carries each picture into the atlas asset as the sprite's "picture" (base64),
// so the pictures travel in the atlas packages with the index (engine::SpriteAtlas). A sprite without
// a picture file gets a generated one (PlaceholderArt: a labelled tile, or a digit of the Number
// atlas) carried the same way; adding a picture file later replaces it. Generated pictures are
// deterministic, so an unchanged atlas keeps its package hash.
//
// Checks, each failing the build with the file named: a picture that is not a PNG file (signature
// and header), one that names no sprite of its atlas, one larger than kMaxPictureBytes or than
// engine::SpriteAtlas::kMaxPictureSide pixels on a side. A picture
// whose pixel size differs from the sprite's size is only warned about (it is drawn scaled). Generating
// needs the font (PlaceholderArt::kFontFile); without it the build fails with a message naming it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/contentbuild/lib/BuildReport.h"
#include "tools/contentbuild/lib/PlaceholderArt.h"

namespace contentbuild {

class AtlasPictures {
public:
    static constexpr size_t kMaxPictureBytes = 16u << 20;

    // The atlas JSON `atlasJson` (already accepted by engine::SpriteAtlas::Parse) with the pictures
    // of `picturesRoot`/<atlas name>/ embedded and generated pictures (drawn with `fontFile`) for the
    // other sprites; nullopt when a picture is refused or cannot be generated (reported).
    static std::optional<std::vector<uint8_t>> Embed(std::string_view atlasJson, const std::filesystem::path& picturesRoot,
                                                     BuildReport& report,
                                                     const std::filesystem::path& fontFile = PlaceholderArt::kFontFile);
};

}  // namespace contentbuild
