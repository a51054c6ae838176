#include "engine/Desktop/SdlFrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include <fmt/format.h>

#include "engine/Desktop/DefaultSpriteLook.h"
#include "engine/Platform/Log.h"
#include "engine/UI/SpriteAtlas.h"

namespace engine {

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer) : m_renderer(renderer), m_text(renderer) {}

SdlFrameRenderer::~SdlFrameRenderer() {
    for (SDL_Texture* t : m_pages)
        if (t) SDL_DestroyTexture(t);
}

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
        std::vector<uint8_t> clear(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4, 0);
        SDL_UpdateTexture(t, nullptr, clear.data(), p.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        m_pages[i] = t;
    }
    return m_pages[i];
}

SDL_Surface* SdlFrameRenderer::DecodePicture(const std::vector<uint8_t>& png, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // Only pictures of a sane size are decoded (a header may claim any size).
    const auto dims = SpriteAtlas::PngSize(png);
    const bool sane = dims && dims->first <= SpriteAtlas::kMaxPictureSide && dims->second <= SpriteAtlas::kMaxPictureSide;
    SDL_Surface* loaded = sane ? IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1) : nullptr;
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

void SdlFrameRenderer::Upload(SpriteSheet& sheet) {
    for (const SpriteSheet::Upload& u : sheet.PendingUploads()) {
        SDL_Texture* page = PageTexture(sheet, u.texture);
        if (!page || u.width <= 0 || u.height <= 0) continue;
        bool painted = false;
        if (const auto& png = u.sprite->PictureBytes()) {
            if (SDL_Surface* slot = DecodePicture(*png, u.width, u.height)) {
                const SDL_Rect r{u.x, u.y, u.width, u.height};
                painted = SDL_UpdateTexture(page, &r, slot->pixels, slot->pitch) == 0;
                SDL_FreeSurface(slot);
            }
            if (!painted)
                Log::Warning(fmt::format("Desktop: the picture of the sprite {} does not decode ({}); drawn plain",
                                         u.sprite->FullName(), IMG_GetError()));
        }
        if (!painted) {
            DefaultSpriteLook::Paint(u.width, u.height, u.sprite->Size(), u.sprite->Border(), m_pixels);
            const SDL_Rect r{u.x, u.y, u.width, u.height};
            SDL_UpdateTexture(page, &r, m_pixels.data(), u.width * 4);
        }
    }
    sheet.PendingUploads().clear();
}

void SdlFrameRenderer::Draw(const DrawList& list, SpriteSheet& sheet, int x, int y, int width, int height) {
    Upload(sheet);
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const SDL_Rect viewport{x, y, width, height};
    SDL_RenderSetViewport(m_renderer, &viewport);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    const std::vector<DrawVertex>& v = list.Vertices();
    const std::vector<uint32_t>& idx = list.Indices();
    ClipRect current;
    bool first = true;
    for (const DrawCommand& c : list.Commands()) {
        if (first || !(c.clip == current)) {
            if (c.clip.enabled) {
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
        SDL_Texture* tex = c.texture > 0 ? PageTexture(sheet, c.texture) : nullptr;
        static_assert(sizeof(DrawVertex) == 20, "DrawVertex is read with strides by SDL_RenderGeometryRaw");
        SDL_RenderGeometryRaw(m_renderer, tex, &v[0].x, sizeof(DrawVertex), reinterpret_cast<const SDL_Color*>(&v[0].r),
                              sizeof(DrawVertex), &v[0].u, sizeof(DrawVertex), static_cast<int>(v.size()),
                              idx.data() + c.firstIndex, static_cast<int>(c.indexCount), sizeof(uint32_t));
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_text.EndFrame();
}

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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error(fmt::format("Desktop: the screenshot {} cannot be written ({})", path, IMG_GetError()));
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
