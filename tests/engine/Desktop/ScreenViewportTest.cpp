#include <gtest/gtest.h>

#include "engine/Desktop/ScreenViewport.h"

using namespace engine;

namespace {

TEST(ScreenViewportTest, ThePortraitScreenFitsTheWindowWithBarsAndMouseMapsIntoIt) {
    struct Case {
        int ww, wh, dw, dh;  // window and drawable sizes
        int x, y, w, h;      // expected screen
    };
    const Case cases[] = {
        {540, 960, 540, 960, 0, 0, 540, 960},      // the default window: exactly the design aspect
        {1000, 960, 1000, 960, 230, 0, 540, 960},  // wider: bars left and right
        {540, 1200, 540, 1200, 0, 120, 540, 960},  // taller: bars above and below
        {540, 960, 1080, 1920, 0, 0, 1080, 1920},  // high-density display: two pixels per point
    };
    for (const Case& c : cases) {
        ScreenViewport v;
        v.Resize(c.ww, c.wh, c.dw, c.dh);
        EXPECT_EQ(v.X(), c.x);
        EXPECT_EQ(v.Y(), c.y);
        EXPECT_EQ(v.Width(), c.w);
        EXPECT_EQ(v.Height(), c.h);
        // The window's top-left corner of the screen is the screen point (0, height).
        const float px = static_cast<float>(c.x) * c.ww / c.dw, py = static_cast<float>(c.y) * c.wh / c.dh;
        const Vector2 s = v.WindowToScreen(px, py);
        EXPECT_NEAR(s.x, 0, 1e-3) << c.ww << "x" << c.wh;
        EXPECT_NEAR(s.y, c.h, 1e-3);
        const Vector2 back = v.ScreenToWindow({100, 200});
        const Vector2 again = v.WindowToScreen(back.x, back.y);
        EXPECT_NEAR(again.x, 100, 1e-3);
        EXPECT_NEAR(again.y, 200, 1e-3);
    }
    ScreenViewport empty;
    empty.Resize(0, 0, 0, 0);
    EXPECT_GE(empty.Width(), 1);
    EXPECT_GE(empty.Height(), 1);
}

}  // namespace
