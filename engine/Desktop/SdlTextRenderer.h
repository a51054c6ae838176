// Draws the text runs of a DrawList with SDL2_ttf: one system font that covers Latin, Chinese
// (simplified and traditional), Japanese and Korean stands in for every font name the content uses.
// Each run is laid out (rich-text spans, word wrapping at the box's width with CJK characters
// breakable anywhere, explicit line breaks, character and line spacing, alignment in the box) and
// rendered into textures kept between frames while the run stays the same: the text in its
// colours, its white silhouette for shadow and outline copies (tinted when drawn), and the glyph
// outline of a rich text's font material. Textures not used for kIdleFrames frames are freed.
//
// Fonts: $LB_FONT when set, else the first of a few Debian font files that exists
// (fonts-wqy-microhei, fonts-noto-cjk, ...). Without any, texts are not drawn (logged once).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Desktop/DrawList.h"
#include "engine/Desktop/RichTextSpans.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextRenderer {
public:
    static constexpr int kIdleFrames = 120;
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 256;

    explicit SdlTextRenderer(SDL_Renderer* renderer);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    // The font file in use; empty when none was found.
    const std::string& FontPath() const { return m_fontPath; }
    // The font file that would be used: $LB_FONT, else the first known Debian font that exists.
    static std::string FindFontFile();

    // Draws a run (its effects first, then the outline, then the text); the clip is set by the caller.
    void Draw(const TextRun& run);
    // Frees textures not drawn lately; call once per frame.
    void EndFrame();
    size_t CachedRuns() const { return m_cache.size(); }

private:
    struct Piece {
        size_t span;
        std::string text;
        float width;
        bool breakBefore;  // a line may break before it
        bool newline;      // a forced break before it
        bool space;        // white space: dropped at the start of a wrapped line
    };
    struct Line {
        size_t first = 0, count = 0;
        float width = 0, height = 0, ascent = 0;
    };
    struct Rendered {
        SDL_Texture* text = nullptr;
        SDL_Texture* silhouette = nullptr;
        SDL_Texture* outline = nullptr;
        float x = 0, y = 0;  // top-left of the texture relative to the box
        int width = 0, height = 0;
        float outlinePixels = 0;
        int64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixels);
    TTF_Font* Styled(const RichTextSpans::Span& span, float pixelsPerUnit);
    std::string Key(const TextRun& run) const;
    bool Layout(const TextRun& run);
    SDL_Surface* RenderSurface(const TextRun& run, int mode, int& width, int& height);
    Rendered Render(const TextRun& run);
    static void FreeRendered(Rendered& r);

    SDL_Renderer* m_renderer;
    std::string m_fontPath;
    bool m_warned = false;
    std::unordered_map<int, TTF_Font*> m_fonts;
    std::unordered_map<std::string, Rendered> m_cache;
    int64_t m_frame = 0;
    // Scratch of the run being laid out.
    std::vector<RichTextSpans::Span> m_spans;
    std::vector<Piece> m_pieces;
    std::vector<Line> m_lines;
    float m_layoutWidth = 0, m_layoutHeight = 0;
};

}  // namespace engine
