/*
 * Turns a finished draw list into pixels on an SDL renderer. Draw first empties the sheet's upload
 * queue into page textures, then replays the commands in list order, switching the clip only when
 * it changes and passing text runs to the text renderer. Page textures are made on first use and
 * indexed by texture id minus one, with a CPU copy of their pixels beside them from which a grey
 * twin can be built later. Reading pixels back relies on the viewport that Draw leaves set.
 */
#include "engine/Desktop/SdlFrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Desktop/DefaultSpriteLook.h"
#include "engine/Platform/Log.h"
#include "engine/UI/SpriteAtlas.h"

namespace engine {

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer) : m_renderer(renderer), m_text(renderer) {}

// The textures belong to m_renderer, which is not owned here and must outlive this object. Pages
// that were never needed are null entries left by the resize calls.
SdlFrameRenderer::~SdlFrameRenderer() {
    for (SDL_Texture* t : m_pages)
        if (t) SDL_DestroyTexture(t);
    for (SDL_Texture* t : m_grayPages)
        if (t) SDL_DestroyTexture(t);
}

namespace {
// Rec. 601 luminance of RGBA pixels, alpha kept.
void ToGray(const uint8_t* src, int srcPitch, int width, int height, std::vector<uint8_t>& out) {
    // The output is tightly packed whatever the source pitch, so callers pass width * 4 as its
    // pitch.
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int row = 0; row < height; ++row) {
        const uint8_t* s = src + static_cast<ptrdiff_t>(row) * srcPitch;
        uint8_t* d = out.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4;
        for (int i = 0; i < width; ++i, s += 4, d += 4) {
            // The weights add up to 1000 and the 500 rounds to nearest, so the result stays within
            // a byte: pure red gives (299 * 255 + 500) / 1000 = 76, white gives 255.
            const auto y = static_cast<uint8_t>((299 * s[0] + 587 * s[1] + 114 * s[2] + 500) / 1000);
            d[0] = d[1] = d[2] = y;
            d[3] = s[3];
        }
    }
}
}  // namespace

// Returns the grey twin of a page, building it from the kept pixels on first use. A failed
// creation is not stored, so the next grey command tries again.
SDL_Texture* SdlFrameRenderer::GrayPageTexture(const SpriteSheet& sheet, int texture) {
    // This call comes first because it checks the id and makes sure m_pagePixels[i] exists, which
    // the conversion below reads.
    if (!PageTexture(sheet, texture)) return nullptr;
    const size_t i = static_cast<size_t>(texture - 1);
    if (m_grayPages.size() <= i) m_grayPages.resize(i + 1, nullptr);
    if (!m_grayPages[i]) {
        const SpriteSheet::Page& p = sheet.Pages()[i];
        SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        if (!t) {
            Log::Error(fmt::format("Desktop: no grey texture of {} x {} for the atlas {} ({})", p.width, p.height, p.atlas,
                                   SDL_GetError()));
            return nullptr;
        }
        ToGray(m_pagePixels[i].data(), p.width * 4, p.width, p.height, m_grayPixels);
        SDL_UpdateTexture(t, nullptr, m_grayPixels.data(), p.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        m_grayPages[i] = t;
    }
    return m_grayPages[i];
}

// Writes one slot in three places: the page texture, the kept CPU pixels and, if it has been made,
// the grey twin. Leaving one out would let grey and coloured drawing of the same sprite drift
// apart.
void SdlFrameRenderer::Paint(const SpriteSheet& sheet, int texture, int x, int y, int width, int height,
                             const uint8_t* rgba, int pitch) {
    SDL_Texture* page = PageTexture(sheet, texture);
    if (!page) return;
    const size_t i = static_cast<size_t>(texture - 1);
    const SDL_Rect r{x, y, width, height};
    SDL_UpdateTexture(page, &r, rgba, pitch);
    // Keep the page's pixels (clipped to the page) for its grey copy.
    const SpriteSheet::Page& p = sheet.Pages()[i];
    std::vector<uint8_t>& kept = m_pagePixels[i];
    // The copy into the kept pixels goes row by row and is cut at the page's right and bottom
    // edges; a negative x or y copies nothing, since the offset would fall before the buffer.
    const int w = std::min(width, p.width - x), h = std::min(height, p.height - y);
    for (int row = 0; row < h && x >= 0 && y >= 0; ++row)
        std::copy_n(rgba + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(std::max(0, w)) * 4,
                    kept.data() + (static_cast<size_t>(y + row) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4);
    // Only the changed rectangle is converted. A twin that does not exist yet needs nothing here,
    // as it will be built from the kept pixels.
    if (i < m_grayPages.size() && m_grayPages[i]) {
        ToGray(rgba, pitch, width, height, m_grayPixels);
        SDL_UpdateTexture(m_grayPages[i], &r, m_grayPixels.data(), width * 4);
    }
}

// Texture ids start at 1, so id 3 is page index 2; zero, negative ids and ids past the last page
// give nullptr. The texture is created at the page's size on first use and kept until the
// destructor.
SDL_Texture* SdlFrameRenderer::PageTexture(const SpriteSheet& sheet, int texture) {
    if (texture <= 0 || texture > static_cast<int>(sheet.Pages().size())) return nullptr;
    const size_t i = static_cast<size_t>(texture - 1);
    if (m_pages.size() <= i) m_pages.resize(i + 1, nullptr);
    if (!m_pages[i]) {
        const SpriteSheet::Page& p = sheet.Pages()[i];
        SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
        if (!t) {
            Log::Error(fmt::format("Desktop: no texture of {} x {} for the atlas {} ({})", p.width, p.height, p.atlas,
                                   SDL_GetError()));
            return nullptr;
        }
        if (m_pagePixels.size() <= i) m_pagePixels.resize(i + 1);
        // A new static texture has undefined contents, so it is filled from this zeroed buffer.
        // That makes the space between slots transparent, and the kept pixels match the texture
        // from the start.
        m_pagePixels[i].assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4, 0);
        SDL_UpdateTexture(t, nullptr, m_pagePixels[i].data(), p.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        m_pages[i] = t;
    }
    return m_pages[i];
}

// Each step runs only if the one before gave a surface, so a failure anywhere falls through to the
// clean-up and returns nullptr.
SDL_Surface* SdlFrameRenderer::DecodePicture(const std::vector<uint8_t>& png, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Only pictures of a sane size are decoded (a header may claim any size).
    const auto dims = SpriteAtlas::PngSize(png);
    const bool sane = dims && dims->first <= SpriteAtlas::kMaxPictureSide && dims->second <= SpriteAtlas::kMaxPictureSide;
    // The final 1 makes SDL_image close the memory stream whether or not decoding succeeds.
    SDL_Surface* loaded = sane ? IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1) : nullptr;
    // Both surfaces must share one format for SDL_SoftStretchLinear, so the picture is converted
    // to RGBA32 before it is scaled into the slot.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_Surface* slot = rgba ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    const bool drawn = slot && (rgba->w == width && rgba->h == height ? SDL_BlitSurface(rgba, nullptr, slot, nullptr)
                                                                      : SDL_SoftStretchLinear(rgba, nullptr, slot, nullptr)) == 0;
    for (SDL_Surface* s : {loaded, rgba})
        if (s) SDL_FreeSurface(s);
    if (!drawn && slot) {
        SDL_FreeSurface(slot);
        slot = nullptr;
    }
    return slot;
}

// Needs to run before any command is drawn, since commands sample the pages it fills. A sprite
// without a picture, or with one that fails to decode, gets the default look at the same slot
// size.
void SdlFrameRenderer::Upload(SpriteSheet& sheet) {
    for (const SpriteSheet::Upload& u : sheet.PendingUploads()) {
        SDL_Texture* page = PageTexture(sheet, u.texture);
        if (!page || u.width <= 0 || u.height <= 0) continue;
        bool painted = false;
        if (const auto& png = u.sprite->PictureBytes()) {
            if (SDL_Surface* slot = DecodePicture(*png, u.width, u.height)) {
                Paint(sheet, u.texture, u.x, u.y, u.width, u.height, static_cast<const uint8_t*>(slot->pixels), slot->pitch);
                painted = true;
                SDL_FreeSurface(slot);
            }
            if (!painted)
                Log::Warning(fmt::format("Desktop: the picture of the sprite {} does not decode ({}); drawn plain",
                                         u.sprite->FullName(), IMG_GetError()));
        }
        if (!painted) {
            DefaultSpriteLook::Paint(u.width, u.height, u.sprite->Size(), u.sprite->Border(), m_pixels);
            Paint(sheet, u.texture, u.x, u.y, u.width, u.height, m_pixels.data(), u.width * 4);
        }
    }
    // Emptying the queue keeps the same slots from being painted again next frame.
    sheet.PendingUploads().clear();
}

void SdlFrameRenderer::Draw(const DrawList& list, SpriteSheet& sheet, int x, int y, int width, int height) {
    Upload(sheet);
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    // From here on coordinates are relative to this rectangle, clip rectangles included, so the
    // list's coordinates need no offset.
    const SDL_Rect viewport{x, y, width, height};
    SDL_RenderSetViewport(m_renderer, &viewport);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    const std::vector<DrawVertex>& v = list.Vertices();
    const std::vector<uint32_t>& idx = list.Indices();
    ClipRect current;
    // Forces the clip to be set for the first command even when its clip equals the
    // default-constructed `current`.
    bool first = true;
    for (const DrawCommand& c : list.Commands()) {
        if (first || !(c.clip == current)) {
            if (c.clip.enabled) {
                // The clip is rounded outwards so that partly covered pixels stay visible: x 10.4
                // with width 20.3 becomes x 10 and width ceil(30.7) - 10 = 21.
                const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
                const SDL_Rect r{x0, y0, static_cast<int>(std::ceil(c.clip.x + c.clip.width)) - x0,
                                 static_cast<int>(std::ceil(c.clip.y + c.clip.height)) - y0};
                SDL_RenderSetClipRect(m_renderer, &r);
            } else {
                SDL_RenderSetClipRect(m_renderer, nullptr);
            }
            current = c.clip;
            first = false;
        }
        if (c.kind == DrawCommand::Kind::Text) {
            m_text.Draw(list.Texts()[c.textRun]);
            continue;
        }
        if (c.indexCount == 0) continue;
        // With a null texture SDL fills the triangles with the vertex colours alone; ids of zero
        // or below ask for that.
        SDL_Texture* tex = c.texture <= 0 ? nullptr : c.gray ? GrayPageTexture(sheet, c.texture) : PageTexture(sheet, c.texture);
        // Position (8 bytes), colour (4) and texture coordinates (8) make up the 20 bytes. The
        // three pointers below start at the first vertex's fields and step by that size, so
        // padding or a changed field type would break the reading.
        static_assert(sizeof(DrawVertex) == 20, "DrawVertex is read with strides by SDL_RenderGeometryRaw");
        SDL_RenderGeometryRaw(m_renderer, tex, &v[0].x, sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(&v[0].r),
                              sizeof(DrawVertex), &v[0].u, sizeof(DrawVertex), static_cast<int>(v.size()),
                              idx.data() + c.firstIndex, static_cast<int>(c.indexCount), sizeof(uint32_t));
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_text.EndFrame();
}

// The buffer is resized even when reading fails, so callers must go by the result. A 1080 x 1920
// frame takes 8294400 bytes.
bool SdlFrameRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const SDL_Rect r{0, 0, width, height};  // relative to the viewport
    if (SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        Log::Error(fmt::format("Desktop: the frame cannot be read back ({})", SDL_GetError()));
        return false;
    }
    return true;
}

bool SdlFrameRenderer::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The surface borrows the pixels instead of copying them, so rgba must hold width * height * 4
    // bytes and freeing the surface leaves the vector alone. The cast is there because SDL takes a
    // non-const pointer; saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error(fmt::format("Desktop: the screenshot {} cannot be written ({})", path, IMG_GetError()));
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
