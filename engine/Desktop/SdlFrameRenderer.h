// Draws a DrawList with an SDL renderer into the screen's viewport: paints the sprite sheet's
// pending uploads into its page textures (the authored PNG picture decoded with SDL2_image and
// scaled into the slot, else DefaultSpriteLook), then runs the commands in order: each triangle
// command is one SDL_RenderGeometryRaw call with its texture and clip rectangle, each text run goes
// to the SdlTextRenderer. It only consumes the list; deciding what to draw is DrawListBuilder's.
// A command marked gray samples a grey copy of its page (each pixel's luminance, alpha kept), made
// when a grey command first needs the page and kept up to date with every later upload.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Desktop/DrawList.h"
#include "engine/Desktop/SdlTextRenderer.h"
#include "engine/Desktop/SpriteSheet.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlFrameRenderer {
public:
    explicit SdlFrameRenderer(SDL_Renderer* renderer);
    ~SdlFrameRenderer();
    SdlFrameRenderer(const SdlFrameRenderer&) = delete;
    SdlFrameRenderer& operator=(const SdlFrameRenderer&) = delete;

    // Clears the whole output to black and draws the list into the viewport (x, y, w, h: output
    // pixels).
    void Draw(const DrawList& list, SpriteSheet& sheet, int x, int y, int width, int height);
    // The viewport's pixels as RGBA (4 bytes each, rows top to bottom); false when they cannot be
    // read. Call after Draw and before presenting.
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;
    // Writes those pixels as a PNG file; false (logged) on failure.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

    // A sprite's authored picture (PNG bytes) decoded and scaled to width x height, as an RGBA32
    // surface the caller frees; nullptr when it does not decode, or its header claims a side above
    // SpriteAtlas::kMaxPictureSide (such a header is not decoded at all). Needs no window.
    static SDL_Surface* DecodePicture(const std::vector<uint8_t>& png, int width, int height);

    SdlTextRenderer& Text() { return m_text; }

private:
    void Upload(SpriteSheet& sheet);
    SDL_Texture* PageTexture(const SpriteSheet& sheet, int texture);
    SDL_Texture* GrayPageTexture(const SpriteSheet& sheet, int texture);
    // Writes rgba pixels (rows `pitch` bytes apart) to the page and, when there is one, in grey to
    // its grey copy; the page's own pixels are kept for a grey copy made later.
    void Paint(const SpriteSheet& sheet, int texture, int x, int y, int width, int height, const uint8_t* rgba, int pitch);

    SDL_Renderer* m_renderer;
    SdlTextRenderer m_text;
    std::vector<SDL_Texture*> m_pages;
    std::vector<SDL_Texture*> m_grayPages;
    std::vector<std::vector<uint8_t>> m_pagePixels;  // what each page holds, for its grey copy
    std::vector<uint8_t> m_grayPixels;
    std::vector<uint8_t> m_pixels;
};

}  // namespace engine
