/*
 * Fits the largest area with the design's aspect into the drawable, centred between bars, and
 * converts points between window and screen. Resize must run after each size change, since both
 * conversions use the offsets and scales it stores.
 */
#include "engine/Desktop/ScreenViewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScreenViewport::Resize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    drawableWidth = std::max(drawableWidth, 1);
    drawableHeight = std::max(drawableHeight, 1);
    // A window size of 0 gives scale 1, and the drawable is at least 1, so ScreenToWindow never
    // divides by zero.
    m_pixelsPerPointX = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1;
    m_pixelsPerPointY = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1;
    const double aspect = static_cast<double>(m_designWidth) / m_designHeight;
    // A 2000 x 1000 drawable with a 4:3 design gives 1333 x 1000 at x = 333.
    if (static_cast<double>(drawableWidth) / drawableHeight > aspect) {
        m_height = drawableHeight;
        m_width = std::max(1, static_cast<int>(std::lround(drawableHeight * aspect)));
    } else {
        m_width = drawableWidth;
        m_height = std::max(1, static_cast<int>(std::lround(drawableWidth / aspect)));
    }
    m_x = (drawableWidth - m_width) / 2;
    m_y = (drawableHeight - m_height) / 2;
}

// Points over the bars are not clamped and land outside the screen's range.
Vector2 ScreenViewport::WindowToScreen(float windowX, float windowY) const {
    const float px = windowX * m_pixelsPerPointX - static_cast<float>(m_x);
    const float py = windowY * m_pixelsPerPointY - static_cast<float>(m_y);
    return {px, static_cast<float>(m_height) - py};
}

Vector2 ScreenViewport::ScreenToWindow(Vector2 screen) const {
    const float px = screen.x + static_cast<float>(m_x);
    const float py = static_cast<float>(m_height) - screen.y + static_cast<float>(m_y);
    return {px / m_pixelsPerPointX, py / m_pixelsPerPointY};
}

}  // namespace engine
