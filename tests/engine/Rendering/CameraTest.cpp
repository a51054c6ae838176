/*
 * Checks the camera's conversions between world and screen space, its main-camera lookup and its
 * viewport rectangle. Each projection case fixes a screen size and a simple view size, so the
 * expected pixels can be worked out by hand. The camera objects come from a shared engine fixture,
 * and the device state is reset around each test because the screen size is global.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Rendering/Camera.h"
#include "engine/Platform/Device.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Device::ResetForTests();
    }
    // Resetting the device here as well keeps a test's screen size from reaching tests that use
    // another fixture.
    void TearDown() override {
        EngineFixture::TearDown();
        Device::ResetForTests();
    }
    Camera* Make(const char* name, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraTest, OrthographicProjectionMapsTheViewOntoTheScreen) {
    Device::SetScreenSize(1080, 1920);
    Camera* cam = Make("Cam", {0, 0, -10});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(9.6f);  // 19.2 units high, 10.8 wide at 9:16
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // 1920 pixels over 19.2 units gives 100 pixels per unit, so x = 2.7 lands at 540 + 270 = 810.
    // The screen z is the distance in front of the camera: world z 5 seen from z -10 gives 15.
    const Case cases[] = {
        {{0, 0, 0}, {540, 960, 10}},
        {{5.4f, 9.6f, 0}, {1080, 1920, 10}},
        {{-5.4f, -9.6f, 5}, {0, 0, 15}},
        {{2.7f, 0, 0}, {810, 960, 10}},
    };
    for (const Case& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-3f, "to screen");
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-4f, "to world");
    }
    Ray r = cam->ScreenPointToRay(Vector2{810, 960});
    ExpectNear(r.direction, {0, 0, 1}, 1e-6f, "ray direction");
    ExpectNear(r.origin, {2.7f, 0, -10 + 0.3f}, 1e-4f, "ray origin on the near plane");
}

TEST_F(CameraTest, PerspectiveProjectionUsesTheVerticalFieldOfView) {
    Device::SetScreenSize(1000, 1000);
    Camera* cam = Make("Cam", {0, 0, 0});
    cam->SetFieldOfView(90);  // half height = distance
    // At depth 10 the half height is 10 units, or 500 pixels, so one unit is 50 pixels and y = -5
    // lands at 500 - 250 = 250. At depth 20 the right edge lies at x = 20.
    ExpectNear(cam->WorldToScreenPoint({10, 10, 10}), {1000, 1000, 10}, 1e-2f, "corner");
    ExpectNear(cam->WorldToScreenPoint({0, -5, 10}), {500, 250, 10}, 1e-2f, "below centre");
    ExpectNear(cam->ScreenToWorldPoint({1000, 500, 20}), {20, 0, 20}, 1e-3f, "back");
    Ray r = cam->ScreenPointToRay(Vector2{1000, 500});
    ExpectNear(r.direction, Vector3{1, 0, 1}.Normalized(), 1e-5f, "ray through the right edge");
}

TEST_F(CameraTest, TheViewFollowsTheCamerasRotation) {
    Device::SetScreenSize(1000, 1000);
    Camera* cam = Make("Cam", {0, 0, 0});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(10);
    // After the turn the camera's right points along -z. With 50 pixels per unit, z = -10 lands
    // 500 pixels right of the centre, at x = 1000.
    cam->transform()->SetEulerAngles({0, 90, 0});  // looking along +x
    ExpectNear(cam->WorldToScreenPoint({5, 0, 0}), {500, 500, 5}, 1e-3f, "ahead");
    ExpectNear(cam->WorldToScreenPoint({5, 0, -10}), {1000, 500, 5}, 1e-3f, "to the right is -z");
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* ui = Make("UICamera", {});
    Camera* main = Make("Main", {});
    // An untagged camera is not used as a fallback, even though two enabled ones exist.
    EXPECT_EQ(Camera::Main(), nullptr);
    main->gameObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::Main(), main);
    // Deactivating the object takes its camera out of both the main lookup and the list, although
    // the tag stays set.
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
    EXPECT_EQ(Camera::AllCameras()[0], ui);
}

TEST_F(CameraTest, ViewportRectSelectsPartOfTheScreen) {
    Device::SetScreenSize(1000, 1000);
    Camera* cam = Make("Cam", {0, 0, -1});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(1);
    // The rectangle is x, y, width and height as fractions of the screen. The right half is 500
    // pixels wide, so its centre is 500 + 250 = 750 and its aspect 500 / 1000.
    cam->SetViewportRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(cam->PixelRect(), (Rect{500, 0, 500, 1000}));
    EXPECT_FLOAT_EQ(cam->Aspect(), 0.5f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {750, 500, 1}, 1e-3f, "centre of the right half");
}

}  // namespace
