/*
 * Draws PNG pictures for sprites from nothing but their atlas, name and size. Open checks and
 * loads the font, and Draw then picks one of two styles: Glyph, an outlined character on a
 * transparent ground for the digit sprites of the number atlas, or Tile, a coloured box with the
 * sprite's name for the rest. Both draw on an SDL surface and finish in EncodePng. They share one
 * font object and change its size and outline as they go, so one PlaceholderArt must not draw on
 * two threads at once.
 */
#include "tools/contentbuild/lib/PlaceholderArt.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace contentbuild {

namespace fs = std::filesystem;

// Owns the open font together with one successful TTF_Init. The font has to be closed before
// TTF_Quit, and the null test covers a font that failed to open.
struct PlaceholderArt::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
};

namespace {

constexpr int kLargestText = 72;  // points; names are labels, not titles
// Points; the shrinking loops stop here even if the text still does not fit.
constexpr int kSmallestText = 4;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

uint32_t NameHash(std::string_view atlas, std::string_view sprite) {
    uint32_t h = 2166136261u;  // FNV-1a: stable across runs and platforms
    auto mix = [&h](std::string_view s) {
        for (unsigned char c : s) h = (h ^ c) * 16777619u;
    };
    mix(atlas);
    // The separator keeps pairs such as "ab", "c" and "a", "bc" from hashing alike.
    mix("/");
    mix(sprite);
    return h;
}

// Takes hue in degrees from 0 to below 360, s and v from 0 to 1. c is the spread between the
// strongest and weakest channel, x the middle channel and m the amount added to all three. For hue
// 90, s 0.5, v 0.8: c = 0.4, x = 0.2, m = 0.4, sector 1, so the channels are 0.6, 0.8, 0.4 and the
// bytes 153, 204, 102.
SDL_Color FromHsv(float hue, float s, float v) {
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    const int sector = static_cast<int>(hue / 60.0f) % 6;
    switch (sector) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto byte = [m](float f) { return static_cast<uint8_t>(std::clamp((f + m) * 255.0f + 0.5f, 0.0f, 255.0f)); };
    return {byte(r), byte(g), byte(b), 255};
}

std::optional<std::vector<uint8_t>> EncodePng(SDL_Surface* s) {
    // A PNG of these pictures never exceeds the raw pixels plus a filter byte a row and the chunk
    // and deflate overheads; a larger one fails the write and is reported.
    std::vector<uint8_t> buf(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4 + static_cast<size_t>(s->h) + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    if (!rw) return std::nullopt;
    const bool ok = IMG_SavePNG_RW(s, rw, 0) == 0;
    // The write position is the length of the PNG. It has to be read before the close, which is
    // why the save call is told (0) to leave the stream open.
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    if (!ok || size <= 0) return std::nullopt;
    buf.resize(static_cast<size_t>(size));
    return buf;
}

// RGBA32 means the bytes lie in memory as R, G, B, A on either endianness; Tile relies on this
// when it sets every fourth byte. Null when SDL cannot create the surface.
Surface NewSurface(int w, int h) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)); }

}  // namespace

const std::vector<PlaceholderArt::DigitSet>& PlaceholderArt::DigitSets() {
    // Static, so the pointers FindDigitSet returns into it stay valid.
    static const std::vector<DigitSet> sets = {
        {"white_", 255, 255, 255}, {"orange_", 255, 150, 30}, {"green_", 80, 230, 90},
        {"blue_", 70, 160, 255},   {"red_", 240, 60, 50},
    };
    return sets;
}

// Matches a prefix followed by exactly one character, whichever it is: "white_7" matches,
// "white_10" and "white_" do not.
const PlaceholderArt::DigitSet* PlaceholderArt::FindDigitSet(std::string_view sprite) {
    for (const DigitSet& set : DigitSets())
        if (sprite.size() == set.prefix.size() + 1 && sprite.substr(0, set.prefix.size()) == set.prefix) return &set;
    return nullptr;
}

PlaceholderArt::PlaceholderArt(std::unique_ptr<Font> font) : m_font(std::move(font)) {}
PlaceholderArt::~PlaceholderArt() = default;

std::unique_ptr<PlaceholderArt> PlaceholderArt::Open(const fs::path& fontFile, BuildReport& report) {
    std::error_code ec;
    if (!fs::is_regular_file(fontFile, ec)) {
        report.Error(fmt::format("placeholder art: the font {} is missing; install the Debian package "
                                 "fonts-wqy-microhei (scripts/common.sh does)",
                                 fontFile.string()));
        return nullptr;
    }
    // A failed start returns before a Font exists, so TTF_Quit is not called for it.
    if (TTF_Init() != 0) {
        report.Error(fmt::format("placeholder art: the font library does not start: {}", TTF_GetError()));
        return nullptr;
    }
    auto font = std::make_unique<Font>();  // from here on its destructor balances TTF_Init
    font->font = TTF_OpenFontIndex(fontFile.string().c_str(), kLargestText, 0);
    if (!font->font) {
        report.Error(fmt::format("placeholder art: the font {} cannot be read: {}", fontFile.string(), TTF_GetError()));
        return nullptr;
    }
    TTF_SetFontHinting(font->font, TTF_HINTING_NORMAL);
    return std::unique_ptr<PlaceholderArt>(new PlaceholderArt(std::move(font)));
}

std::optional<std::vector<uint8_t>> PlaceholderArt::Draw(std::string_view atlas, std::string_view sprite, int width,
                                                         int height, BuildReport& report) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        report.Error(fmt::format("placeholder art: sprite \"{}\" of atlas {} is {} x {} pixels; a picture needs 1 to {} "
                                 "on a side",
                                 sprite, atlas, width, height, kMaxSide));
        return std::nullopt;
    }
    // The atlas is tested too: a sprite called "red_5" in another atlas gets an ordinary tile.
    const DigitSet* set = atlas == kNumberAtlas ? FindDigitSet(sprite) : nullptr;
    // A match guarantees a non-empty name whose last character is the one to draw.
    auto png = set ? Glyph(sprite.back(), *set, width, height) : Tile(atlas, sprite, width, height);
    if (!png)
        report.Error(fmt::format("placeholder art: sprite \"{}\" of atlas {} could not be drawn: {}", sprite, atlas,
                                 SDL_GetError()));
    return png;
}

std::optional<std::vector<uint8_t>> PlaceholderArt::Tile(std::string_view atlas, std::string_view sprite, int width,
                                                         int height) {
    TTF_Font* font = m_font->font;
    const uint32_t hash = NameHash(atlas, sprite);
    // Hue, saturation and value come from different bits of the hash: 0 to 359 degrees, 0.40 to
    // 0.64 and 0.55 to 0.84. The same atlas and name thus give the same colour in every build.
    const SDL_Color fill = FromHsv(static_cast<float>(hash % 360u), 0.40f + static_cast<float>((hash >> 9) % 25u) / 100.0f,
                                   0.55f + static_cast<float>((hash >> 17) % 30u) / 100.0f);
    const SDL_Color rim{static_cast<uint8_t>(fill.r * 0.6f), static_cast<uint8_t>(fill.g * 0.6f),
                        static_cast<uint8_t>(fill.b * 0.6f), 255};
    // Perceived brightness from 0 to 1, which picks dark or white ink. A fill of 153, 204, 102
    // gives about 0.69, so its text is dark.
    const float luma = (0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b) / 255.0f;
    const SDL_Color ink = luma > 0.6f ? SDL_Color{25, 25, 25, 255} : SDL_Color{255, 255, 255, 255};

    Surface tile = NewSurface(width, height);
    if (!tile) return std::nullopt;
    SDL_FillRect(tile.get(), nullptr, SDL_MapRGBA(tile->format, rim.r, rim.g, rim.b, 255));
    // A 128 x 64 tile gets a rim of 2 pixels, a 256 x 256 one 6 instead of 8. The rim is what the
    // inner rectangle leaves uncovered; a tile 2 pixels wide or high is all rim.
    const int rimWidth = std::clamp(std::min(width, height) / 32, 1, 6);
    SDL_Rect inner{rimWidth, rimWidth, width - 2 * rimWidth, height - 2 * rimWidth};
    if (inner.w > 0 && inner.h > 0) SDL_FillRect(tile.get(), &inner, SDL_MapRGBA(tile->format, fill.r, fill.g, fill.b, 255));

    // The name on one line, or split after the underscore nearest its middle: whichever is larger.
    const std::string name(sprite);
    std::vector<std::vector<std::string>> layouts{{name}};
    size_t best = std::string::npos;
    // Distances are compared doubled to avoid halves, and a tie keeps the earlier underscore:
    // "icon_hero_big" (13 characters, underscores at 4 and 9, both at distance 5) splits into
    // "icon_" and "hero_big". An underscore at the very end is passed over, as it would leave the
    // second line empty.
    for (size_t i = name.find('_'); i != std::string::npos && i + 1 < name.size(); i = name.find('_', i + 1))
        if (best == std::string::npos || std::abs(static_cast<long>(2 * i) - static_cast<long>(name.size())) <
                                             std::abs(static_cast<long>(2 * best) - static_cast<long>(name.size())))
            best = i;
    if (best != std::string::npos) layouts.push_back({name.substr(0, best + 1), name.substr(best + 1)});

    const int pad = std::max(1, std::min(width, height) / 12);
    const int roomW = std::max(1, width - 2 * pad), roomH = std::max(1, height - 2 * pad);
    // Leaves the font at the size it tried, so the chosen size must be set again before drawing.
    auto fits = [&](const std::vector<std::string>& lines, int size) {
        TTF_SetFontSize(font, size);
        int widest = 0;
        for (const auto& l : lines) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, l.c_str(), &w, &h);
            widest = std::max(widest, w);
        }
        return widest <= roomW && TTF_FontHeight(font) * static_cast<int>(lines.size()) <= roomH;
    };
    auto largest = [&](const std::vector<std::string>& lines) {
        // Starts from the height one line may take and shrinks by a tenth, or by single points
        // from 16 down. With 100 pixels of room and two lines the sizes tried are 50, 45, 40, 36
        // and so on.
        int size = std::clamp(roomH / static_cast<int>(lines.size()), kSmallestText, kLargestText);
        while (size > kSmallestText && !fits(lines, size)) size = size > 16 ? size * 9 / 10 : size - 1;
        return size;
    };
    size_t chosen = 0;
    int size = largest(layouts[0]);
    // The split wins only when strictly larger; on a tie the name stays on one line.
    if (layouts.size() > 1)
        if (const int two = largest(layouts[1]); two > size) chosen = 1, size = two;

    const auto& lines = layouts[chosen];
    TTF_SetFontSize(font, size);
    const int lineHeight = TTF_FontHeight(font);
    // Negative when even the smallest text is too tall; the blit then clips it to the tile.
    int y = (height - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const auto& l : lines) {
        Surface text(TTF_RenderUTF8_Blended(font, l.c_str(), ink));
        if (!text) return std::nullopt;
        SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect at{(width - text->w) / 2, y, text->w, text->h};
        SDL_BlitSurface(text.get(), nullptr, tile.get(), &at);
        y += lineHeight;
    }
    // Blending leaves the alpha a step short of opaque under anti-aliased text; a tile is opaque.
    for (int row = 0; row < height; ++row) {
        // Rows are stepped by pitch, since a surface row may be longer than width x 4 bytes.
        auto* p = static_cast<uint8_t*>(tile->pixels) + row * tile->pitch;
        for (int x = 0; x < width; ++x) p[4 * x + 3] = 255;
    }
    return EncodePng(tile.get());
}

std::optional<std::vector<uint8_t>> PlaceholderArt::Glyph(char glyph, const DigitSet& set, int width, int height) {
    TTF_Font* font = m_font->font;
    const int outline = std::max(1, height / 18);
    const char text[2] = {glyph, 0};
    // The glyph's box is the font's line height by its advance: fit both inside the outline.
    int size = std::clamp(height, kSmallestText, 4 * kLargestText);
    // Measured with the font's outline at 0, so the outline is added by hand on both sides. The
    // loop ends at kSmallestText at the latest.
    for (;; size = size > 16 ? size * 9 / 10 : size - 1) {
        TTF_SetFontSize(font, size);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text, &w, &h);
        if (size <= kSmallestText || (w + 2 * outline <= width && h + 2 * outline <= height)) break;
    }
    Surface picture = NewSurface(width, height);
    if (!picture) return std::nullopt;
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 0, 0, 0, 0));
    // The outline is a setting of the shared font: on for the edge, then back to 0 for the face
    // and for later draws. The reset comes before the null test below, so a failed rendering does
    // not leave it on.
    TTF_SetFontOutline(font, outline);
    Surface edge(TTF_RenderUTF8_Blended(font, text, SDL_Color{20, 20, 20, 255}));
    TTF_SetFontOutline(font, 0);
    Surface face(TTF_RenderUTF8_Blended(font, text, SDL_Color{set.r, set.g, set.b, 255}));
    if (!edge || !face) return std::nullopt;
    SDL_SetSurfaceBlendMode(edge.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(face.get(), SDL_BLENDMODE_BLEND);
    // Edge and face are each centred by their own size, so the wider edge shows evenly around the
    // face, which has to be blitted second to lie on top.
    SDL_Rect at{(width - edge->w) / 2, (height - edge->h) / 2, edge->w, edge->h};
    SDL_BlitSurface(edge.get(), nullptr, picture.get(), &at);
    SDL_Rect inner{(width - face->w) / 2, (height - face->h) / 2, face->w, face->h};
    SDL_BlitSurface(face.get(), nullptr, picture.get(), &inner);
    return EncodePng(picture.get());
}

}  // namespace contentbuild
