/*
 * Checks how a canvas gets its size and scale from the screen, and how points travel between
 * screen, world and rectangle space. Tests on the plain fixture build a canvas directly, while
 * those on the camera fixture share one orthographic camera and one canvas that it draws. A
 * typical test sets the device's screen or safe area, lets the canvases update by a forced update
 * or a driver frame, and then compares rectangles with numbers worked out by hand. The update
 * matters, because a canvas that already exists keeps its old size until then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Rendering/Camera.h"
#include "engine/Platform/Device.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/SafeArea.h"
#include "UITestSupport.h"

using namespace engine;

namespace {

class CanvasTest : public uitest::UIFixture {};

TEST_F(CanvasTest, ScalerMatchesWidthOrHeightAtOtherScreenSizes) {
    // The expected scale is measured against a reference of 1080 x 1920. A match of 0 takes the
    // width ratio and 1 the height ratio, so 1080 x 2400 gives 1 or 2400 / 1920 = 1.25. Expand
    // takes the smaller of the two ratios and Shrink the larger.
    struct Case {
        int w, h;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float scale;
    };
    using M = CanvasScaler::ScreenMatchMode;
    const Case cases[] = {
        {1080, 1920, M::MatchWidthOrHeight, 0, 1},
        {1080, 1920, M::MatchWidthOrHeight, 1, 1},
        {1080, 2400, M::MatchWidthOrHeight, 0, 1},      // tall phone, fitted to the width
        {1080, 2400, M::MatchWidthOrHeight, 1, 1.25f},  // fitted to the height
        {1536, 2048, M::MatchWidthOrHeight, 1, 2048.0f / 1920},
        {1536, 2048, M::MatchWidthOrHeight, 0, 1536.0f / 1080},
        {540, 960, M::MatchWidthOrHeight, 0.5f, 0.5f},
        {2160, 1920, M::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},  // logarithmic blend of 2 and 1
        {1536, 2048, M::Expand, 0, 2048.0f / 1920},
        {1536, 2048, M::Shrink, 0, 1536.0f / 1080},
    };
    for (const Case& c : cases) {
        Application::Reset();
        // The screen size is set before the canvas exists, so the scale can be read without
        // forcing an update.
        Device::SetScreenSize(c.w, c.h);
        GameObject* go = GameObject::CreateUI("Canvas");
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        auto* canvas = go->AddComponent<Canvas>();
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << what;
        // Canvas units are pixels divided by the scale: 1080 x 2400 at 1.25 gives a rectangle of
        // 864 x 1920.
        EXPECT_NEAR(canvas->rectTransform()->GetRect().width, c.w / c.scale, 1e-2f) << what;
        EXPECT_NEAR(canvas->rectTransform()->GetRect().height, c.h / c.scale, 1e-2f) << what;
    }
}

TEST_F(CanvasTest, TheCanvasFollowsTheScreenSizeAtTheNextUpdate) {
    RectTransform* canvas = MakeCanvas();
    EXPECT_EQ(canvas->GetRect().width, 1080);
    Device::SetScreenSize(720, 1280);
    // Changing the device size alone is not enough here; this call makes the existing canvas take
    // it over.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas->GetRect().width, 720);
    // Without a scaler one canvas unit is one pixel, and the canvas sits at the screen's centre,
    // half of 720 x 1280.
    EXPECT_EQ(canvas->Position(), (Vector3{360, 640, 0}));
}

// The UI set-up of the game: an orthographic UI camera and a canvas drawn by it.
class CameraCanvasTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        GameObject* camGo = GameObject::Create("UICamera");
        camGo->transform()->SetPosition({0, 0, -100});
        cam = camGo->AddComponent<Camera>();
        cam->SetOrthographic(true);
        // The orthographic size is half the height of the view, so the camera sees 19.2 world
        // units from bottom to top. The expected world numbers in the tests below rest on this
        // value.
        cam->SetOrthographicSize(9.6f);
        GameObject* go = GameObject::CreateUI("UICanvas");
        // Matching the height keeps the canvas 1920 units high on screens of other shapes; only
        // its width changes.
        go->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
        canvas = go->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(cam);
        go->AddComponent<GraphicRaycaster>();
    }
    Camera* cam = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CameraCanvasTest, TheCanvasFillsTheCamerasViewAtThePlaneDistance) {
    RectTransform* rt = canvas->rectTransform();
    EXPECT_EQ(rt->GetRect().height, 1920);
    EXPECT_NEAR(rt->LossyScale().y, 0.01f, 1e-7f);  // 1920 units over 19.2 world units
    // The camera stands at z = -100, so a canvas at z = 0 lies 100 units in front of it.
    EXPECT_NEAR(rt->Position().z, 0, 1e-5f);
    EXPECT_EQ(canvas->EventCamera(), cam);
}

TEST_F(CameraCanvasTest, ScreenPointsConvertToLocalPointsOfARectangleAndBack) {
    RectTransform* panel = Element("Panel", canvas->rectTransform(), {200, -300}, {400, 400});
    struct Case {
        Vector2 screen;
        Vector2 local;
    };
    // On the 1080 x 1920 screen the scale is 1 and the canvas centre is pixel (540, 960). The
    // panel's centre is therefore at (540 + 200, 960 - 300) = (740, 660), and local points are
    // counted from there.
    const Case cases[] = {
        {{740, 660}, {0, 0}},       // the panel's centre: canvas (200, -300)
        {{940, 860}, {200, 200}},   // its upper right corner
        {{540, 960}, {-200, 300}},  // the canvas centre
    };
    for (const Case& c : cases) {
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, c.screen, cam, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-2f);
        EXPECT_NEAR(local.y, c.local.y, 1e-2f);
        // The way back starts from the expected local point, not the computed one, so an error in
        // the first conversion can't cancel itself out.
        Vector2 back = RectTransformUtility::WorldToScreenPoint(cam, panel->TransformPoint(Vector3{c.local.x, c.local.y, 0}));
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {740, 660}, cam));
    // The panel's left edge is at pixel 740 - 200 = 540, which leaves x = 500 outside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {500, 660}, cam));
    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(panel, {740, 660}, cam, world));
    // World units are canvas units times 0.01, so (200, -300) becomes (2, -3).
    EXPECT_NEAR(world.x, 2, 1e-4f);
    EXPECT_NEAR(world.y, -3, 1e-4f);
}

TEST_F(CameraCanvasTest, TapsReachElementsThroughTheCamera) {
    RectTransform* panel = Element("Panel", canvas->rectTransform(), {200, -300}, {400, 400});
    RaycastResult r = EventSystem::RaycastTop({740, 660});
    ASSERT_TRUE(r.IsValid());
    EXPECT_EQ(r.gameObject, panel->gameObject());
    EXPECT_EQ(r.eventCamera, cam);
    EXPECT_FALSE(EventSystem::RaycastTop({100, 100}).IsValid());
    // A taller screen: the canvas keeps its height (match height) and the panel moves on screen.
    Device::SetScreenSize(1080, 2400);
    UITestDriver driver;
    // One frame has to pass before the canvas shows the new screen size.
    driver.RunFrames(1);
    EXPECT_NEAR(canvas->ScaleFactor(), 1.25f, 1e-5f);
    std::optional<Vector2> p = driver.ScreenPoint("UICanvas/Panel");
    ASSERT_TRUE(p);
    // The offset from the screen's centre grows with the scale: 540 + 250 = 790 across and 1200 -
    // 375 = 825 up.
    EXPECT_NEAR(p->x, 540 + 200 * 1.25f, 1e-2f);
    EXPECT_NEAR(p->y, 1200 - 300 * 1.25f, 1e-2f);
    EXPECT_TRUE(driver.TapPath("UICanvas/Panel")) << driver.LastError();
}

TEST_F(CanvasTest, SafeAreaFitsItsElementToTheDevicesSafeArea) {
    RectTransform* canvas = MakeCanvas();
    RectTransform* safe = FullScreen("SafeArea", canvas, false);
    safe->gameObject()->AddComponent<SafeArea>();
    EXPECT_EQ(safe->GetRect().height, 1920);
    // The rectangle is x, y, width and height with y counted from the bottom. It spans 100 to 1800
    // and leaves 120 pixels free at the top of a 1920 pixel screen.
    Device::SetSafeArea({0, 100, 1080, 1700});  // notch at the top, bar at the bottom
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(safe->GetRect().height, 1700, 1e-3f);
    Vector3 c[4];
    safe->GetWorldCorners(c);
    // Corner 0 is the lower left and corner 1 the upper left, so their y values are the two ends
    // of the safe area.
    EXPECT_NEAR(c[0].y, 100, 1e-3f);
    EXPECT_NEAR(c[1].y, 1800, 1e-3f);
}

}  // namespace
