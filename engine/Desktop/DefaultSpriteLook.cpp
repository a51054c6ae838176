/*
 * Paints a flat grey shape into an RGBA buffer. Paint picks a corner radius and rim width from the
 * borders and the proportions, then samples the signed distance to that outline at each pixel
 * centre and turns it into alpha and a grey level. Nothing is kept between calls.
 */
#include "engine/Desktop/DefaultSpriteLook.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Signed distance from (px, py) to a rounded rectangle centred at the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // With halfW 50, halfH 20 and radius 10, the point (50, 0) gives qx 10 and qy -10, so outside
    // is 10 and the result 0: on the edge.
    const float qx = std::fabs(px) - halfW + radius;
    const float qy = std::fabs(py) - halfH + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
}  // namespace

void DefaultSpriteLook::Paint(int width, int height, Vector2 spriteSize, Vector4 border, std::vector<uint8_t>& rgba) {
    // Zeroed pixels are transparent, so the loop below can skip those without coverage. A negative
    // size counts as 0 and leaves the buffer empty.
    rgba.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4, 0);
    if (width <= 0 || height <= 0) return;
    // Work in picture pixels; borders are in sprite pixels.
    const float sx = spriteSize.x > 0 ? static_cast<float>(width) / spriteSize.x : 1;
    const float sy = spriteSize.y > 0 ? static_cast<float>(height) / spriteSize.y : 1;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float shortSide = std::min(w, h);
    float radius, rim;
    const bool sliced = border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
    if (sliced) {
        float smallest = 1e9f;
        for (float b : {border.x * sx, border.y * sy, border.z * sx, border.w * sy})
            if (b > 0) smallest = std::min(smallest, b);
        // Capped at half the short side, beyond which opposite corners would overlap.
        radius = std::min(smallest, shortSide / 2);
        rim = std::clamp(smallest * 0.25f, 1.5f, smallest);
    } else if (std::fabs(w - h) <= 0.1f * std::max(w, h)) {
        radius = shortSide / 2;  // a disc
        rim = std::max(1.5f, shortSide * 0.06f);
    } else {
        radius = shortSide * 0.3f;
        rim = std::clamp(shortSide * 0.1f, 1.0f, 3.0f);
    }
    const float halfW = w / 2, halfH = h / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = RoundedBoxDistance(static_cast<float>(x) + 0.5f - halfW, static_cast<float>(y) + 0.5f - halfH,
                                               halfW, halfH, radius);
            // A pixel centre exactly on the edge (d 0) is half covered and gets alpha 128.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            // Inside the rim band (within `rim` of the edge) the grey blends from rim to fill.
            const float inner = std::clamp(-d - rim + 0.5f, 0.0f, 1.0f);
            // With a rim of 3, a pixel 3 inside the edge has inner 0.5 and grey 202.5, stored as
            // 203.
            const float grey = kRim + (kFill - kRim) * inner;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(grey));
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
}

}  // namespace engine
