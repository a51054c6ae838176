// Generated stand-in pictures for sprites that have no authored picture, so that every screen shows
// what it draws before real art exists:
//   a tile        a flat rectangle of the sprite's size in a colour picked by the hash of
//                 "<atlas>/<sprite>" (neighbours differ), with a darker rim and the sprite's name
//                 written on it, centred and shrunk to fit (split at an underscore onto two lines
//                 where that reads larger)
//   a digit       for a sprite of the atlas "Number" named after one of the digit sets (a prefix
//                 such as "white_" followed by one character): that character drawn from the font in
//                 the set's colour with a dark outline, centred on a clear picture of the sprite's size
//
// The pictures are PNG files. Callers may rely on them being deterministic: the same atlas, name and
// size with the same font give the same bytes, so the packages' hashes stay stable from build to build.
//
// The font is the packaged WenQuanYi Micro Hei; Open fails with a clear message (reported) when the
// file is missing or unreadable. One instance draws on the calling thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/contentbuild/lib/BuildReport.h"

namespace contentbuild {

class PlaceholderArt {
public:
    // Debian package fonts-wqy-microhei (scripts/common.sh installs it).
    static constexpr std::string_view kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // The atlas whose digit-set sprites are drawn as glyphs.
    static constexpr std::string_view kNumberAtlas = "Number";
    static constexpr int kMaxSide = 4096;

    struct DigitSet {
        std::string_view prefix;  // sprite names are prefix + one glyph ("white_7", "green_+")
        uint8_t r, g, b;
    };
    // The digit sets the battle's floating numbers use, in their colours.
    static const std::vector<DigitSet>& DigitSets();
    // The digit set that `sprite` belongs to (its prefix followed by exactly one character), or nullptr.
    static const DigitSet* FindDigitSet(std::string_view sprite);

    // The artist over `fontFile`, or nullptr (reported) when the font cannot be opened.
    static std::unique_ptr<PlaceholderArt> Open(const std::filesystem::path& fontFile, BuildReport& report);
    ~PlaceholderArt();
    PlaceholderArt(const PlaceholderArt&) = delete;
    PlaceholderArt& operator=(const PlaceholderArt&) = delete;

    // The PNG picture of sprite `sprite` of atlas `atlas` at `width` x `height` pixels (1..kMaxSide
    // each): a digit for a digit-set sprite of the Number atlas, a tile otherwise. nullopt (reported)
    // when the size is out of range or drawing fails.
    std::optional<std::vector<uint8_t>> Draw(std::string_view atlas, std::string_view sprite, int width, int height,
                                             BuildReport& report);

private:
    struct Font;
    explicit PlaceholderArt(std::unique_ptr<Font> font);
    std::optional<std::vector<uint8_t>> Tile(std::string_view atlas, std::string_view sprite, int width, int height);
    std::optional<std::vector<uint8_t>> Glyph(char glyph, const DigitSet& set, int width, int height);

    std::unique_ptr<Font> m_font;
};

}  // namespace contentbuild
