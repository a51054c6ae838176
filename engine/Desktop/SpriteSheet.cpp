/*
 * Assigns each sprite a slot on an atlas page and queues an upload when its pixels must be
 * painted. Find is the entry point: it reuses a known slot or has Place choose a page, where
 * PlaceOnPage packs slots into horizontal shelves. m_pages and m_space run in parallel, so each
 * new page adds one entry to both. Shelf space is only handed out, never taken back before Clear.
 */
#include "engine/Desktop/SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int PixelSide(float v) {
    // Written as a negation so that NaN also gives 0, which Find treats as nothing to draw.
    // Fractions round up: 12.2 takes 13 pixels.
    if (!(v > 0)) return 0;
    return std::clamp(static_cast<int>(std::ceil(v)), 1, SpriteSheet::kMaxSide);
}
}  // namespace

const SpriteSheet::Slot* SpriteSheet::Find(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return nullptr;
    const Vector2 size = sprite->Size();
    const int w = PixelSide(size.x), h = PixelSide(size.y);
    if (w == 0 || h == 0) return nullptr;
    auto atlas = m_atlases.find(sprite->Atlas());
    if (atlas == m_atlases.end()) atlas = m_atlases.emplace(sprite->Atlas(), Names{}).first;
    auto it = atlas->second.find(sprite->Name());
    if (it != atlas->second.end()) {
        Entry& e = it->second;
        if (e.size == size) {
            // Same size but another picture: the slot stays and only its pixels are queued again.
            if (e.picture != sprite->PictureBytes()) {
                e.picture = sprite->PictureBytes();
                QueueUpload(e.slot, sprite);
            }
            return &e.slot;
        }
    }
    // Reached for a new sprite or a changed size. Either way a fresh slot is taken, and an
    // existing entry is overwritten with it.
    Entry e;
    if (!Place(sprite->Atlas(), w, h, e.slot)) return nullptr;
    e.size = size;
    e.picture = sprite->PictureBytes();
    QueueUpload(e.slot, sprite);
    Entry& stored = it != atlas->second.end() ? (it->second = std::move(e)) : atlas->second.emplace(sprite->Name(), std::move(e)).first->second;
    return &stored.slot;
}

void SpriteSheet::QueueUpload(const Slot& slot, const std::shared_ptr<const Sprite>& sprite) {
    m_uploads.push_back({slot.texture, slot.x, slot.y, slot.width, slot.height, sprite});
}

// Tries the atlas's shared pages in order before opening another, so sprites of one atlas stay
// together.
bool SpriteSheet::Place(const std::string& atlas, int w, int h, Slot& out) {
    const int pw = w + 2 * kGutter, ph = h + 2 * kGutter;
    if (pw <= kPageSize && ph <= kPageSize) {
        for (size_t p = 0; p < m_pages.size(); ++p)
            if (m_pages[p].atlas == atlas && m_pages[p].width == kPageSize && PlaceOnPage(static_cast<int>(p), w, h, out))
                return true;
        m_pages.push_back({kPageSize, kPageSize, atlas});
        m_space.emplace_back();
        return PlaceOnPage(static_cast<int>(m_pages.size()) - 1, w, h, out);
    }
    // Too large for a shared page: a page of its own.
    m_pages.push_back({std::min(pw, kMaxSide), std::min(ph, kMaxSide), atlas});
    // The page has no room beyond this slot. At the size limit the slot gives up the gutters: a
    // side of kMaxSide becomes kMaxSide - 2 * kGutter.
    m_space.emplace_back();
    return PlaceOnPage(static_cast<int>(m_pages.size()) - 1, std::min(w, kMaxSide - 2 * kGutter),
                       std::min(h, kMaxSide - 2 * kGutter), out);
}

bool SpriteSheet::PlaceOnPage(int page, int w, int h, Slot& out) {
    const Page& pg = m_pages[static_cast<size_t>(page)];
    PageSpace& space = m_space[static_cast<size_t>(page)];
    const int pw = w + 2 * kGutter, ph = h + 2 * kGutter;
    if (pw > pg.width || ph > pg.height) return false;
    Shelf* shelf = nullptr;
    // The lowest shelf that is tall enough without wasting more than half its height.
    for (Shelf& s : space.shelves)
        if (s.height >= ph && s.height <= ph * 2 && s.used + pw <= pg.width && (!shelf || s.height < shelf->height))
            shelf = &s;
    // No shelf suits, so one of exactly this height opens below the others. A padded height of 40
    // would have accepted shelves from 40 to 80.
    if (!shelf) {
        if (space.nextY + ph > pg.height) return false;
        space.shelves.push_back({space.nextY, ph, 0});
        space.nextY += ph;
        shelf = &space.shelves.back();
    }
    // Ids start at 1, leaving 0 to mean no texture.
    out.texture = page + 1;
    out.x = shelf->used + kGutter;
    out.y = shelf->y + kGutter;
    out.width = w;
    out.height = h;
    shelf->used += pw;
    // Texture coordinates cover the sprite without its gutter, as fractions of the page.
    out.u0 = static_cast<float>(out.x) / static_cast<float>(pg.width);
    out.v0 = static_cast<float>(out.y) / static_cast<float>(pg.height);
    out.u1 = static_cast<float>(out.x + w) / static_cast<float>(pg.width);
    out.v1 = static_cast<float>(out.y + h) / static_cast<float>(pg.height);
    return true;
}

void SpriteSheet::Clear() {
    m_atlases.clear();
    m_pages.clear();
    m_space.clear();
    m_uploads.clear();
}

}  // namespace engine
