// Where the phone's screen sits in the desktop window: the largest rectangle of the design aspect
// (1080 x 1920 portrait unless set) centred in the window's drawable area, with bars around it. The
// engine's screen is that rectangle: its size in pixels is what Device reports, and window points
// (mouse positions, in window coordinates that may differ from drawable pixels on a high-density
// display) map into it with the origin at its lower-left corner, as engine::Input expects.
#pragma once

#include "engine/Math/Math.h"

namespace engine {

class ScreenViewport {
public:
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;

    ScreenViewport() = default;
    ScreenViewport(int designWidth, int designHeight) : m_designWidth(designWidth), m_designHeight(designHeight) {}

    // The window's size in window coordinates and its drawable size in pixels.
    void Resize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // The screen in drawable pixels (top-left origin); at least 1 x 1.
    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // A window point as an engine screen point (pixels, origin bottom-left of the screen); points
    // in the bars lie outside 0..Width / 0..Height.
    Vector2 WindowToScreen(float windowX, float windowY) const;
    // The other way (for tests that click at an element).
    Vector2 ScreenToWindow(Vector2 screen) const;

private:
    int m_designWidth = kDesignWidth;
    int m_designHeight = kDesignHeight;
    float m_pixelsPerPointX = 1, m_pixelsPerPointY = 1;
    int m_x = 0, m_y = 0, m_width = 1, m_height = 1;
};

}  // namespace engine
