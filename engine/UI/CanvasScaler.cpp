/*
 * Turns a screen size into a canvas scale factor, either the fixed one or one from the ratios of
 * screen to reference resolution.
 */
#include "engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    const Vector2 ref = m_referenceResolution;
    // Written as a negation so that NaN sizes also end here, before the divisions and logarithms.
    if (!(screen.x > 0 && screen.y > 0 && ref.x > 0 && ref.y > 0)) return 1;
    const float rx = screen.x / ref.x;
    const float ry = screen.y / ref.y;
    switch (m_matchMode) {
        case ScreenMatchMode::MatchWidthOrHeight:
            // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and
            // 0.5 at match 0.5 give 2 ^ 0 = 1, where a plain average would give 1.25.
            return std::exp2(math::Lerp(std::log2(rx), std::log2(ry), m_match));
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
    }
    return 1;
}

}  // namespace engine
