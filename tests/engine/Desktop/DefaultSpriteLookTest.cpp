/*
 * Paints the default look of sprites into an RGBA buffer and probes single pixels for clear
 * corners, dark rim and solid middle.
 */
#include <gtest/gtest.h>

#include "engine/Desktop/DefaultSpriteLook.h"

using namespace engine;

namespace {

struct Px {
    uint8_t grey, alpha;
};
Px At(const std::vector<uint8_t>& rgba, int w, int x, int y) {
    // Rows follow one another without padding, four bytes a pixel: (150, 60) at width 300 starts
    // at byte 72600.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 3]};
}

TEST(DefaultSpriteLookTest, APanelHasClearRoundedCornersARimInsideItsBordersAndAWhiteMiddle) {
    std::vector<uint8_t> p;
    DefaultSpriteLook::Paint(300, 120, {300, 120}, {20, 20, 20, 20}, p);
    ASSERT_EQ(p.size(), 300u * 120 * 4);
    EXPECT_EQ(At(p, 300, 0, 0).alpha, 0);     // rounded corner
    EXPECT_EQ(At(p, 300, 150, 60).grey, DefaultSpriteLook::kFill);
    EXPECT_EQ(At(p, 300, 150, 60).alpha, 255);
    EXPECT_LT(At(p, 300, 150, 1).grey, 200);   // the rim at the top edge
    EXPECT_EQ(At(p, 300, 150, 1).alpha, 255);
    EXPECT_EQ(At(p, 300, 150, 19).grey, DefaultSpriteLook::kFill);  // the rim stays inside the border
}

TEST(DefaultSpriteLookTest, ASquareIconIsADisc) {
    std::vector<uint8_t> p;
    DefaultSpriteLook::Paint(64, 64, {64, 64}, {}, p);
    // About 39.6 pixels from the centre, outside the radius of 32.
    EXPECT_EQ(At(p, 64, 4, 4).alpha, 0);
    EXPECT_EQ(At(p, 64, 32, 32).alpha, 255);
    EXPECT_EQ(At(p, 64, 32, 1).alpha, 255);
    // The buffer still holds the icon, so Paint has to empty it.
    DefaultSpriteLook::Paint(0, 10, {0, 10}, {}, p);
    EXPECT_TRUE(p.empty());
}

}  // namespace
