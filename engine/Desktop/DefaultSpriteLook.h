// The picture drawn for a sprite that has none authored: a flat, light shape in the sprite's size,
// to be tinted by the element's colour (images are mostly coloured through their tint), so every
// layout stays legible without art.
//   with nine-slice borders  a rounded panel whose corner radius is the smallest border and whose
//                            rim (a darker band) lies inside the borders, so slicing keeps it crisp
//   square, no borders       a disc with a rim (icons)
//   otherwise                a rounded bar with a thin rim
// Edges are anti-aliased; outside the shape is clear.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math/Math.h"

namespace engine {

class DefaultSpriteLook {
public:
    static constexpr uint8_t kFill = 255;  // grey level of the inside
    static constexpr uint8_t kRim = 150;   // grey level of the rim

    // RGBA pixels (4 bytes each, rows top to bottom) of a `width` x `height` picture for a sprite
    // of size `spriteSize` with `border` (left, bottom, right, top; sprite pixels).
    static void Paint(int width, int height, Vector2 spriteSize, Vector4 border, std::vector<uint8_t>& rgba);
};

}  // namespace engine
