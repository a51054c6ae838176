/*
 * Checks how SpriteSheet packs sprites into texture pages per atlas and queues an upload whenever
 * a sprite has to be painted. The tests copy each Slot that Find returns, so earlier positions can
 * still be compared after later calls.
 */
#include <gtest/gtest.h>

#include "engine/Desktop/SpriteSheet.h"

using namespace engine;

namespace {

// Makes a new Sprite object on each call, so a repeated lookup can only match by atlas and name,
// not by pointer.
std::shared_ptr<const Sprite> S(const char* atlas, const char* name, Vector2 size, Sprite::Picture pic = nullptr) {
    return std::make_shared<const Sprite>(atlas, name, size, Vector4{}, std::move(pic));
}

// Slots that merely touch do not overlap, and slots on different textures never do.
bool Overlap(const SpriteSheet::Slot& a, const SpriteSheet::Slot& b) {
    return a.texture == b.texture && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(SpriteSheetTest, SpritesOfOneAtlasShareAPageAndEachAtlasHasItsOwn) {
    SpriteSheet sheet;
    const SpriteSheet::Slot a = *sheet.Find(S("Common", "btn", {300, 120}));
    const SpriteSheet::Slot b = *sheet.Find(S("Common", "icon", {64, 64}));
    const SpriteSheet::Slot c = *sheet.Find(S("Game", "hp", {116, 12}));
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(a.texture, c.texture);
    EXPECT_FALSE(Overlap(a, b));
    EXPECT_GE(b.x - (a.x + a.width), SpriteSheet::kGutter);
    EXPECT_EQ(sheet.Pages().size(), 2u);
    EXPECT_EQ(sheet.PendingUploads().size(), 3u);
    // The texture coordinates span the sprite alone, without the gutter around it.
    EXPECT_FLOAT_EQ(a.u1 - a.u0, 300.0f / SpriteSheet::kPageSize);

    // Found again by name (another sprite object of the same atlas and name): no new upload.
    const SpriteSheet::Slot* again = sheet.Find(S("Common", "btn", {300, 120}));
    EXPECT_EQ(again->x, a.x);
    EXPECT_EQ(sheet.PendingUploads().size(), 3u);
}

TEST(SpriteSheetTest, ManySpritesFillNewPagesWithoutOverlapping) {
    SpriteSheet sheet;
    std::vector<SpriteSheet::Slot> slots;
    // Widths run from 150 to 156 and heights from 90 to 94, so neighbours differ in size and the
    // packer cannot rely on a uniform grid.
    for (int i = 0; i < 200; ++i)
        slots.push_back(*sheet.Find(S("A", ("s" + std::to_string(i)).c_str(), {150.0f + i % 7, 90.0f + i % 5})));
    EXPECT_GT(sheet.Pages().size(), 1u);
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_LE(slots[i].x + slots[i].width, SpriteSheet::kPageSize);
        EXPECT_LE(slots[i].y + slots[i].height, SpriteSheet::kPageSize);
        for (size_t j = i + 1; j < slots.size(); ++j) ASSERT_FALSE(Overlap(slots[i], slots[j])) << i << " " << j;
    }
}

TEST(SpriteSheetTest, ChangesOfSizeOrPictureArePaintedAgainAndUnsizedSpritesGetNoSlot) {
    SpriteSheet sheet;
    EXPECT_EQ(sheet.Find(nullptr), nullptr);
    EXPECT_EQ(sheet.Find(S("Common", "unloaded", {0, 0})), nullptr);
    const SpriteSheet::Slot first = *sheet.Find(S("Common", "btn", {100, 40}));
    // Emptying the list stands for the uploads having been done, so the counts below start from
    // zero.
    sheet.PendingUploads().clear();
    const SpriteSheet::Slot bigger = *sheet.Find(S("Common", "btn", {200, 40}));
    // A new size needs a new place, while a new picture of the same size is painted over the old
    // one; both queue one upload.
    EXPECT_NE(bigger.x, first.x);
    EXPECT_EQ(sheet.PendingUploads().size(), 1u);
    auto png = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3});
    const SpriteSheet::Slot repainted = *sheet.Find(S("Common", "btn", {200, 40}, png));
    EXPECT_EQ(repainted.x, bigger.x);
    EXPECT_EQ(sheet.PendingUploads().size(), 2u);
    // A sprite larger than a page gets one of its own.
    const SpriteSheet::Slot huge = *sheet.Find(S("Common", "bg", {1500, 2000}));
    // Texture numbers start at 1, so page n - 1 belongs to texture n. The page is the sprite's
    // width plus a gutter on either side.
    EXPECT_EQ(sheet.Pages()[static_cast<size_t>(huge.texture - 1)].width, 1500 + 2 * SpriteSheet::kGutter);
}

}  // namespace
