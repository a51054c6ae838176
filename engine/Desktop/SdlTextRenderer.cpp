/*
 * Lays out text runs, renders them to textures and draws those from a cache. Draw looks a run up
 * by a key of its properties and on a miss calls Render, which runs Layout and then RenderSurface
 * for each texture it needs. Layout leaves its result in the scratch members, so RenderSurface is
 * valid only straight after it for the same run. Fonts are opened once per pixel size and shared
 * by all styles, which is why style and outline are set around each use. EndFrame advances the
 * frame count by which idle textures are freed.
 */
#include "engine/Desktop/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/Platform/Log.h"
#include "engine/UI/TextMeasure.h"

namespace engine {

namespace {
// Order is preference: the first file that exists wins.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Selects what RenderSurface paints: the spans' own colours, plain white that a colour modulation
// can tint later, or glyphs widened by the outline in the outline colour.
enum Mode { kColour = 0, kSilhouette = 1, kOutline = 2 };

// Clamps before scaling, so values outside 0..1 cannot wrap around: 0.5 gives 128, 1.7 gives 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bool IsHorizontalCenter(TextAnchor a) {
    return a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter || a == TextAnchor::LowerCenter;
}
bool IsRight(TextAnchor a) {
    return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
}
bool IsMiddle(TextAnchor a) {
    return a == TextAnchor::MiddleLeft || a == TextAnchor::MiddleCenter || a == TextAnchor::MiddleRight;
}
bool IsLower(TextAnchor a) {
    return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight;
}
}  // namespace

std::string SdlTextRenderer::FindFontFile() {
    // An empty variable counts as unset. The path is not checked here; a file that does not open
    // is reported by Font.
    if (const char* env = std::getenv("LB_FONT"); env && *env) return env;
    std::error_code ec;
    for (const char* f : kFontFiles)
        if (std::filesystem::is_regular_file(f, ec)) return f;
    return {};
}

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {
    // When the library does not start, the font path stays empty, which makes Font return nullptr
    // for any size.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(fmt::format("Desktop: the font library does not start ({}); texts are not drawn", TTF_GetError()));
        return;
    }
    m_fontPath = FindFontFile();
}

// Fonts have to be closed before TTF_Quit, and the cached textures freed while the SDL renderer
// still exists.
SdlTextRenderer::~SdlTextRenderer() {
    for (auto& [key, r] : m_cache) FreeRendered(r);
    for (auto& [px, f] : m_fonts)
        if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

void SdlTextRenderer::FreeRendered(Rendered& r) {
    for (SDL_Texture* t : {r.text, r.silhouette, r.outline})
        if (t) SDL_DestroyTexture(t);
    r = Rendered{};
}

// Returns the font at a pixel size clamped to kMinPixels..kMaxPixels, so a request for 300 shares
// the font of 256. Both warnings share one flag, so at most one is logged.
TTF_Font* SdlTextRenderer::Font(int pixels) {
    if (m_fontPath.empty()) {
        if (!m_warned) Log::Warning("Desktop: no font file found (install fonts-wqy-microhei or set LB_FONT); texts are not drawn");
        m_warned = true;
        return nullptr;
    }
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    auto it = m_fonts.find(pixels);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(m_fontPath.c_str(), pixels);
    if (!f && !m_warned) {
        Log::Warning(fmt::format("Desktop: the font {} does not open ({}); texts are not drawn", m_fontPath, TTF_GetError()));
        m_warned = true;
    }
    // A failed open is stored as nullptr too, so the file is not tried again for that size on
    // every run.
    m_fonts.emplace(pixels, f);
    return f;
}

// The returned font is shared by every span of the same pixel size, so its style holds only until
// the next call for that size. Callers ask again before each use instead of keeping the pointer.
TTF_Font* SdlTextRenderer::Styled(const RichTextSpans::Span& span, float pixelsPerUnit) {
    TTF_Font* f = Font(static_cast<int>(std::lround(span.size * pixelsPerUnit)));
    if (!f) return nullptr;
    const int style = (span.bold ? TTF_STYLE_BOLD : 0) | (span.italic ? TTF_STYLE_ITALIC : 0);
    // Setting a style flushes SDL_ttf's glyph cache even if nothing changes, hence the comparison
    // first.
    if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
    return f;
}

// Names the look of a run for the cache. Position and the alpha of text and outline are left out
// because Draw applies them, so a moving or fading run keeps its textures. Numbers are rounded, so
// widths 100.2 and 100.4 share an entry. A new field that alters layout or glyph colours has to be
// added here.
std::string SdlTextRenderer::Key(const TextRun& run) const {
    return fmt::format("{}\x1f{:.1f}|{:.0f}|{:.0f}|{}|{}{}{}{}|{:.2f}|{:.1f}|{:.1f}|{}{}{}|{:.1f}|{}{}{}", run.text,
                       run.fontPixels, run.width, run.height, static_cast<int>(run.alignment), run.wrap, run.richText,
                       run.bold, run.italic, run.lineSpacing, run.characterSpacing, run.pixelsPerUnit,
                       Byte(run.color.r), Byte(run.color.g), Byte(run.color.b), run.outlinePixels,
                       Byte(run.outlineColor.r), Byte(run.outlineColor.g), Byte(run.outlineColor.b));
}

// Cuts the spans into pieces, the smallest units a line break can separate, then fills lines with
// them and measures the lines. Returns false when no font is available, leaving the scratch
// unfinished.
bool SdlTextRenderer::Layout(const TextRun& run) {
    const float ppu = run.pixelsPerUnit > 0 ? run.pixelsPerUnit : 1;
    // Sizes go to the parser in units and Styled multiplies them back to pixels: 30 pixels at 1.5
    // per unit is parsed as 20 and opened as 30.
    RichTextSpans::Parse(run.text, run.richText, run.color, run.fontPixels / ppu, run.bold, run.italic, m_spans);
    m_pieces.clear();
    m_lines.clear();
    // These flags describe the next piece and live outside the span loop, so a break at the end of
    // one span carries into the next, while a word split between two spans stays unbreakable.
    bool breakNext = false, newlineNext = false;
    // SDL_ttf places the glyphs within a piece itself, so visible spacing needs one piece per
    // character. Below half a pixel the word stays whole and the spacing is added behind it: 0.4
    // over 5 characters widens it by 2.
    const bool perCharacter = std::fabs(run.characterSpacing) >= 0.5f;
    for (size_t s = 0; s < m_spans.size(); ++s) {
        TTF_Font* font = Styled(m_spans[s], ppu);
        if (!font) return false;
        const std::string& text = m_spans[s].text;
        std::string word;
        size_t codePoints = 0;
        auto flush = [&] {
            // With nothing collected, the pending flags are kept for the piece that does follow.
            if (word.empty()) return;
            int w = 0, h = 0;
            TTF_SizeUTF8(font, word.c_str(), &w, &h);
            m_pieces.push_back({s, word, static_cast<float>(w) + run.characterSpacing * static_cast<float>(codePoints),
                                breakNext, newlineNext, false});
            breakNext = newlineNext = false;
            word.clear();
            codePoints = 0;
        };
        for (size_t i = 0; i < text.size();) {
            const size_t at = i;
            const char32_t cp = TextMeasure::NextCodePoint(text, i);
            if (cp == '\n') {
                flush();
                newlineNext = true;
                continue;
            }
            // Skipped so that a carriage return with a line feed makes a single break.
            if (cp == '\r') continue;
            const bool space = cp == ' ' || cp == '\t' || cp == 0x3000;
            const bool wide = TextMeasure::IsWide(cp);
            if (space || wide) {
                flush();
                // A wide character allows a break on both sides, a space only after it: "ab cd"
                // becomes "ab", " " and "cd", and only "cd" may start a new line.
                breakNext = breakNext || wide;
            }
            word.append(text, at, i - at);
            ++codePoints;
            if (space || wide || perCharacter) {
                flush();
                if (space) {
                    m_pieces.back().space = true;
                    breakNext = true;
                } else if (wide) {
                    breakNext = true;
                }
            }
        }
        flush();
    }
    // Lines.
    const float maxWidth = run.wrap && run.width > 0 ? run.width : 1e9f;
    Line line;
    auto finish = [&](size_t end) {
        line.count = end - line.first;
        m_lines.push_back(line);
        line = Line{};
        line.first = end;
    };
    // Counts spaces, while line.width stops at the last visible piece so trailing spaces do not
    // shift aligned text. With pieces of 20, 5 and 20 in a box of 40, the third would reach 45, so
    // it wraps and the first line's width is 20.
    float lineWidthWithSpaces = 0;
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& p = m_pieces[i];
        if (p.newline) {
            finish(i);
            lineWidthWithSpaces = 0;
        } else if (p.breakBefore && i > line.first && lineWidthWithSpaces + p.width > maxWidth) {
            // The test i > line.first keeps a piece wider than the box on a line of its own
            // instead of leaving an empty line before it.
            finish(i);
            lineWidthWithSpaces = 0;
        }
        if (p.space && i == line.first && !p.newline && !m_lines.empty()) {
            // A wrapped line does not start with the space it broke at.
            ++line.first;
            // Having moved line.first on, the next piece is again the first of its line, so
            // several spaces in a row are all dropped.
            continue;
        }
        lineWidthWithSpaces += p.width;
        if (!p.space) line.width = lineWidthWithSpaces;
    }
    // Closes the last line; a run without pieces still gets one empty line.
    finish(m_pieces.size());
    // Heights: the tallest font of each line, times the line spacing.
    TTF_Font* base = Font(static_cast<int>(std::lround(run.fontPixels)));
    if (!base) return false;
    m_layoutWidth = 0;
    m_layoutHeight = 0;
    for (Line& l : m_lines) {
        // Starting from the run's own font keeps a line of smaller spans, or an empty one, from
        // becoming lower than the base size.
        float skip = static_cast<float>(TTF_FontLineSkip(base)), ascent = static_cast<float>(TTF_FontAscent(base));
        for (size_t k = l.first; k < l.first + l.count; ++k) {
            TTF_Font* f = Styled(m_spans[m_pieces[k].span], ppu);
            skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(f)));
            ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(f)));
        }
        l.height = skip * run.lineSpacing;
        l.ascent = ascent;
        m_layoutWidth = std::max(m_layoutWidth, l.width);
        m_layoutHeight += l.height;
    }
    return true;
}

// Paints the laid-out lines into a transparent surface that the caller frees, and reports its
// size.
SDL_Surface* SdlTextRenderer::RenderSurface(const TextRun& run, int mode, int& width, int& height) {
    const float ppu = run.pixelsPerUnit > 0 ? run.pixelsPerUnit : 1;
    // The margin leaves room for the outline and is the same in every mode, so the textures of a
    // run line up. An outline of 2.5 gives 3 + 2 = 5 on each side, and a layout 100.2 wide gives
    // 101 + 10 = 111.
    const int pad = static_cast<int>(std::ceil(run.outlinePixels)) + 2;
    width = static_cast<int>(std::ceil(m_layoutWidth)) + 2 * pad;
    height = static_cast<int>(std::ceil(m_layoutHeight)) + 2 * pad;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0);
    const int outline = mode == kOutline ? std::max(1, static_cast<int>(std::lround(run.outlinePixels))) : 0;
    float y = static_cast<float>(pad);
    for (const Line& l : m_lines) {
        float x = static_cast<float>(pad);
        // Aligns lines only against the widest one; Render places the whole block in the box.
        if (IsHorizontalCenter(run.alignment)) x += (m_layoutWidth - l.width) / 2;
        else if (IsRight(run.alignment)) x += m_layoutWidth - l.width;
        for (size_t k = l.first; k < l.first + l.count; ++k) {
            const Piece& p = m_pieces[k];
            const RichTextSpans::Span& span = m_spans[p.span];
            TTF_Font* f = Styled(span, ppu);
            if (!p.space && f) {
                SDL_Color c{255, 255, 255, 255};
                if (mode == kColour) c = {Byte(span.color.r), Byte(span.color.g), Byte(span.color.b), 255};
                if (mode == kOutline)
                    c = {Byte(run.outlineColor.r), Byte(run.outlineColor.g), Byte(run.outlineColor.b), 255};
                TTF_SetFontOutline(f, outline);
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, p.text.c_str(), c);
                // The font is shared, so the outline is reset at once; otherwise later measuring
                // and plain rendering would use it.
                TTF_SetFontOutline(f, 0);
                // An outlined glyph surface is larger by `outline` on each side, so it is placed
                // that much further left and up to stay centred on the plain glyphs.
                if (glyphs) {
                    // Glyphs of a smaller span sit on the line's baseline.
                    SDL_Rect dst{static_cast<int>(std::lround(x)) - outline,
                                 static_cast<int>(std::lround(y + l.ascent - static_cast<float>(TTF_FontAscent(f)))) - outline,
                                 glyphs->w, glyphs->h};
                    // Copies colour and alpha as they are. Blending onto the transparent target
                    // would darken the soft edges of the glyphs.
                    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(glyphs, nullptr, target, &dst);
                    SDL_FreeSurface(glyphs);
                }
            }
            x += p.width;
        }
        y += l.height;
    }
    return target;
}

// Without a font the result has no textures; Draw caches it all the same and then draws nothing
// for it.
SdlTextRenderer::Rendered SdlTextRenderer::Render(const TextRun& run) {
    Rendered r;
    if (!Layout(run)) return r;
    auto texture = [&](int mode) -> SDL_Texture* {
        int w = 0, h = 0;
        SDL_Surface* s = RenderSurface(run, mode, w, h);
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, s);
        SDL_FreeSurface(s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        r.width = w;
        r.height = h;
        return t;
    };
    r.text = texture(kColour);
    if (!run.effects.empty()) r.silhouette = texture(kSilhouette);
    if (run.outlinePixels > 0) r.outline = texture(kOutline);
    r.outlinePixels = run.outlinePixels;
    // Must equal the margin in RenderSurface, as it is subtracted again to find the texture's
    // corner.
    const float pad = std::ceil(run.outlinePixels) + 2;
    // Where the block of lines sits in the box.
    float bx = 0, by = 0;
    // Text larger than the box overflows evenly when centred: a layout of 120 in a box of 100
    // starts at -10.
    if (IsHorizontalCenter(run.alignment)) bx = (run.width - m_layoutWidth) / 2;
    else if (IsRight(run.alignment)) bx = run.width - m_layoutWidth;
    if (IsMiddle(run.alignment)) by = (run.height - m_layoutHeight) / 2;
    else if (IsLower(run.alignment)) by = run.height - m_layoutHeight;
    r.x = bx - pad;
    r.y = by - pad;
    return r;
}

// A run whose own colour is fully transparent draws nothing, its effects and outline included.
void SdlTextRenderer::Draw(const TextRun& run) {
    if (run.text.empty() || run.color.a <= 0) return;
    const std::string key = Key(run);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) it = m_cache.emplace(key, Render(run)).first;
    Rendered& r = it->second;
    r.lastUsed = m_frame;
    if (!r.text) return;
    const SDL_FRect dst{run.x + r.x, run.y + r.y, static_cast<float>(r.width), static_cast<float>(r.height)};
    for (const TextRun::Effect& e : run.effects) {
        if (!r.silhouette) break;
        // The modulation stays on the cached texture, so colour and alpha are set again before
        // every copy.
        SDL_SetTextureColorMod(r.silhouette, Byte(e.color.r), Byte(e.color.g), Byte(e.color.b));
        SDL_SetTextureAlphaMod(r.silhouette, Byte(e.color.a));
        const SDL_FRect at{dst.x + e.offset.x, dst.y + e.offset.y, dst.w, dst.h};
        SDL_RenderCopyF(m_renderer, r.silhouette, nullptr, &at);
    }
    if (r.outline) {
        SDL_SetTextureAlphaMod(r.outline, Byte(run.outlineColor.a));
        SDL_RenderCopyF(m_renderer, r.outline, nullptr, &dst);
    }
    SDL_SetTextureAlphaMod(r.text, Byte(run.color.a));
    SDL_RenderCopyF(m_renderer, r.text, nullptr, &dst);
}

// Sweeps the cache on every 30th frame only, so textures may outlive kIdleFrames a little: one
// last used in frame 10 survives the sweep at 120 (110 idle) and goes at 150 (140 idle).
void SdlTextRenderer::EndFrame() {
    ++m_frame;
    if (m_frame % 30 != 0) return;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (m_frame - it->second.lastUsed > kIdleFrames) {
            FreeRendered(it->second);
            it = m_cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
