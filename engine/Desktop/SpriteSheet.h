// Where each sprite's pixels sit in the renderer's textures: the sprites of one atlas are packed
// into shared pages (shelf packing, 2 pixels of clear gutter around each), so the elements drawn
// from one atlas batch into one draw call. Sprites are placed on first use at their size in pixels
// (rounded up, at least 1 x 1); a sprite larger than a page gets a page of its own (at most
// kMaxSide per side: a larger one is drawn scaled down into that).
//
// The sheet does not paint: each placement queues an upload that the back end fills (the authored
// picture scaled into the slot, or the generated default look) and clears. A sprite of the same
// atlas and name whose size changes gets a new slot; one whose picture changes is painted again.
// Sprites without a size (an atlas not loaded yet) get no slot and are drawn as plain colour.
//
// Look-ups by atlas and name allocate nothing once a sprite is placed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/UI/Sprite.h"

namespace engine {

class SpriteSheet {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxSide = 4096;
    static constexpr int kGutter = 2;

    struct Slot {
        int texture = 0;  // page index + 1
        int x = 0, y = 0, width = 0, height = 0;  // pixels in the page, top-left origin
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;     // normalised: left, top, right, bottom
    };
    struct Page {
        int width = 0, height = 0;
        std::string atlas;
    };
    struct Upload {
        int texture = 0;
        int x = 0, y = 0, width = 0, height = 0;
        std::shared_ptr<const Sprite> sprite;
    };

    // The sprite's slot, placed (and its upload queued) on first use; nullptr for no sprite or one
    // without a size.
    const Slot* Find(const std::shared_ptr<const Sprite>& sprite);

    // Texture t is page t - 1.
    const std::vector<Page>& Pages() const { return m_pages; }
    std::vector<Upload>& PendingUploads() { return m_uploads; }
    // Forgets every slot and page (the back end drops its textures).
    void Clear();

private:
    struct Entry {
        Slot slot;
        Vector2 size;
        Sprite::Picture picture;
    };
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    struct PageSpace {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    using Names = std::map<std::string, Entry, std::less<>>;

    bool Place(const std::string& atlas, int w, int h, Slot& out);
    bool PlaceOnPage(int page, int w, int h, Slot& out);
    void QueueUpload(const Slot& slot, const std::shared_ptr<const Sprite>& sprite);

    std::map<std::string, Names, std::less<>> m_atlases;
    std::vector<Page> m_pages;
    std::vector<PageSpace> m_space;
    std::vector<Upload> m_uploads;
};

}  // namespace engine
