/*
 * Builds small scenes of canvases, sprites, figures and meshes, turns each into a draw list, and
 * checks the commands, vertices and text runs that come out. Build runs one frame and then refills
 * the fixture's list, so a test sets up its objects first and reads the list afterwards. The
 * expected values are pixels with y pointing down, while canvas and world coordinates point up.
 * Neighbouring elements with the same texture, clip and grey state share a command, so the number
 * of commands also shows where a batch was broken. NestedCanvasDrawTest adds a fixed tree of
 * canvases and reads the drawing order back from colours.
 */
#include <gtest/gtest.h>

#include "engine/Animation/ParticleSystem.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Desktop/DrawListBuilder.h"
#include "engine/Desktop/ScreenProjector.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Rendering/BuiltinMaterials.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/SpriteRenderer.h"
#include "engine/Rendering/StandInRenderer.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Mask.h"
#include "engine/UI/Outline.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RichText.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIComponents.h"
#include "engine/UI/UITestDriver.h"
#include "engine/UI/UITestSupport.h"

using namespace engine;

namespace {

// A 1080 x 1920 screen-overlay canvas at scale 1 (UIFixture): canvas point (x, y) is screen point
// (x + 540, y + 960), i.e. draw-list pixel (x + 540, 960 - y).
class DrawListBuilderTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        // Any atlas and name yields a 100 x 100 sprite with borders of 10, so tests can make up
        // names. The lambda captures nothing and can therefore outlive the fixture.
        Sprite::SetResolver([](const std::string& atlas, const std::string& name) -> std::shared_ptr<const Sprite> {
            return std::make_shared<const Sprite>(atlas, name, Vector2{100, 100}, Vector4{10, 10, 10, 10});
        });
    }
    // Without an atlas the image stays a plain coloured quad with texture 0; with one, the
    // element's name also serves as the sprite name.
    Image* Img(const char* name, Transform* parent, Vector2 centre, Vector2 size, const char* atlas = nullptr) {
        auto* img = Element(name, parent, centre, size)->gameObject()->GetComponent<Image>();
        if (atlas) img->SetSprite(atlas, name);
        return img;
    }
    // The frame runs first, so that changes a test has just made to layout and components are
    // worked in before the list is built. The result is the fixture's own list, which the next
    // call overwrites.
    const DrawList& Build() {
        Application::RunFrame(1.0f / 60);
        builder.Build(list, sheet);
        return list;
    }
    // The x of the leftmost vertex of each triangle command, in order.
    std::vector<float> CommandLefts() const {
        // Text commands are skipped, so an index into the result matches an index into Commands()
        // only while no text comes before it.
        std::vector<float> out;
        for (const DrawCommand& c : list.Commands()) {
            if (c.kind != DrawCommand::Kind::Triangles) continue;
            float x = 1e9f;
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
                x = std::min(x, list.Vertices()[list.Indices()[i]].x);
            out.push_back(x);
        }
        return out;
    }

    RectTransform* canvas = nullptr;
    DrawListBuilder builder;
    DrawList list;
    SpriteSheet sheet;
};

TEST_F(DrawListBuilderTest, ElementsAreDrawnParentFirstSiblingsInOrderAndBatchedByTexture) {
    Image* bg = Img("Bg", canvas, {0, 0}, {1080, 1920});
    Image* a = Img("A", bg->transform(), {-400, 0}, {100, 100}, "Common");
    Img("B", bg->transform(), {-200, 0}, {100, 100}, "Common");
    Img("C", bg->transform(), {0, 0}, {100, 100}, "Game");
    Img("D", bg->transform(), {200, 0}, {100, 100}, "Common");
    (void)a;
    Build();
    // Bg plain; A and B share the Common page (one call); C another page; D Common again.
    ASSERT_EQ(list.Commands().size(), 4u);
    EXPECT_EQ(list.Commands()[0].texture, 0);
    // D uses the same page as A and B but cannot join their command, because C is drawn between
    // them and the order has to be kept.
    EXPECT_EQ(list.Commands()[1].texture, list.Commands()[3].texture);
    EXPECT_NE(list.Commands()[1].texture, list.Commands()[2].texture);
    const std::vector<float> lefts = CommandLefts();
    EXPECT_FLOAT_EQ(lefts[0], 0);
    // Canvas x -400 is pixel 140, and half the width of 100 to the left of it is 90.
    EXPECT_FLOAT_EQ(lefts[1], 540 - 400 - 50);
    EXPECT_FLOAT_EQ(lefts[2], 540 - 50);
    EXPECT_EQ(list.Indices().size(), 5u * 6);
    const DrawStats s = list.Stats();
    EXPECT_EQ(s.drawCalls, 4);
    // Counts the first texture as a switch too: plain, Common, Game and Common again make four.
    EXPECT_EQ(s.textureSwitches, 4);
    EXPECT_EQ(s.vertices, 5 * 4);
}

TEST_F(DrawListBuilderTest, MasksClipTheirChildrenAndNestedMasksIntersect) {
    // Outer keeps its own image, and that image is clipped by the screen alone: a mask cuts what
    // is below it and not its own graphic.
    RectTransform* outer = Element("Outer", canvas, {0, 0}, {400, 400});
    outer->gameObject()->AddComponent<RectMask2D>();
    RectTransform* inner = Element("Inner", outer, {150, 150}, {200, 200});
    inner->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Img("Child", inner, {0, 0}, {300, 300});
    Img("Away", outer, {0, 600}, {50, 50});  // entirely outside the outer mask: left out
    Build();
    ASSERT_EQ(list.Commands().size(), 2u);  // Outer's image, Child (Inner hides its graphic)
    EXPECT_EQ(list.Commands()[0].clip, (ClipRect{0, 0, 1080, 1920, true}));  // the screen
    const ClipRect clip = list.Commands()[1].clip;
    // Outer spans x 340..740, y 760..1160; Inner x 590..790, y 710..910: the overlap.
    EXPECT_FLOAT_EQ(clip.x, 590);
    // From the larger left edge to the smaller right one: 740 - 590 = 150. The height goes the
    // same way, 910 - 760 = 150.
    EXPECT_FLOAT_EQ(clip.width, 150);
    EXPECT_FLOAT_EQ(clip.y, 760);
    EXPECT_FLOAT_EQ(clip.height, 150);
}

TEST_F(DrawListBuilderTest, OpacityMultipliesColourTintAndCanvasGroupsAndHiddenPartsAreSkipped) {
    RectTransform* group = Element("Group", canvas, {0, 0}, {400, 400}, false);
    group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* img = Img("Img", group, {0, 0}, {100, 100});
    img->SetColor({1, 0, 0, 0.8f});
    // Multiplied with the image's own colour channel by channel: red is 1 x 0.5 = 0.5, or 127.5 of
    // 255, which rounds to 128. Green stays 0 however bright the tint is.
    img->SetCanvasRendererColor({0.5f, 1, 1, 1});
    RectTransform* faded = Element("Faded", canvas, {0, 0}, {10, 10}, false);
    // Three ways to be invisible follow: a group with alpha 0, a switched-off nested canvas and a
    // clear colour. None may leave a command behind, which is why a single one is expected below.
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    Img("Under", faded, {0, 0}, {10, 10});
    RectTransform* nested = Element("Nested", canvas, {0, 0}, {10, 10}, false);
    nested->gameObject()->AddComponent<Canvas>()->SetEnabled(false);
    Img("InHidden", nested, {0, 0}, {10, 10});
    Img("Clear", canvas, {0, 0}, {10, 10})->SetColor(Color::Clear());
    Build();
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawVertex& v = list.Vertices()[0];
    EXPECT_EQ(v.r, 128);
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.a, 102);  // 0.8 x 0.5
}

TEST_F(DrawListBuilderTest, TextsBecomeRunsWithPixelSizesEffectsAndTheirOwnCommand) {
    // At half scale the 1080 x 1920 canvas units still fill the smaller screen set below, and each
    // length in the text run comes out halved.
    canvas->gameObject()->GetComponent<CanvasScaler>()->SetScaleFactor(0.5f);  // 540 x 960 pixels
    Img("Before", canvas, {0, 0}, {100, 100});
    RectTransform* label = Element("Label", canvas, {0, 100}, {600, 80}, false);
    auto* text = label->gameObject()->AddComponent<RichText>();
    text->SetText("<color=#FF0000>Hi</color>");
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetOutlineWidth(0.2f);
    text->SetUnderlayDilate(1);
    auto* outline = label->gameObject()->AddComponent<Outline>();
    outline->SetEffectDistance({2, -2});
    Img("After", canvas, {0, 0}, {100, 100});
    Device::SetScreenSize(540, 960);
    Build();
    ASSERT_EQ(list.Commands().size(), 3u);  // image, text, image: the text splits the batch
    ASSERT_EQ(list.TextCount(), 1u);
    const TextRun& run = list.Texts()[0];
    // The markup stays in the run's text, so whoever draws the run has to interpret the tags.
    EXPECT_EQ(run.text, "<color=#FF0000>Hi</color>");
    // The font size of 40 canvas units times the scale of 0.5.
    EXPECT_FLOAT_EQ(run.fontPixels, 20);
    EXPECT_FLOAT_EQ(run.pixelsPerUnit, 0.5f);
    EXPECT_FLOAT_EQ(run.width, 300);
    EXPECT_FLOAT_EQ(run.x, 270 - 150);
    // The label's centre is 100 units, so 50 pixels, above the middle of the screen at 480; half
    // its height of 40 pixels comes off as well, giving a top edge of 410.
    EXPECT_FLOAT_EQ(run.y, 480 - 50 - 20);
    EXPECT_EQ(run.alignment, TextAnchor::MiddleCenter);
    EXPECT_GT(run.outlinePixels, 0);
    ASSERT_EQ(run.effects.size(), 5u);  // the underlay, then the outline's four copies
    // Index 0 is the underlay, so the outline starts at 1. Its distance (2, -2) is halved to (1,
    // -1), and y changes sign because pixels count downwards.
    EXPECT_FLOAT_EQ(run.effects[1].offset.x, 1);
    EXPECT_FLOAT_EQ(run.effects[1].offset.y, 1);
    const DrawStats s = list.Stats();
    EXPECT_EQ(s.textRuns, 1);
    // The whole text is one command in the list but counts as seven draw calls here, so this
    // number is larger than Commands().size().
    EXPECT_EQ(s.drawCalls, 2 + 1 + 5 + 1);  // images, the text, its five copies, its glyph outline
}

TEST_F(DrawListBuilderTest, CanvasesFollowTheirCamerasAndOverlaysComeLast) {
    // Made before the camera's canvas but expected after it: being an overlay decides the place,
    // not the order of creation.
    Img("OverlayImage", canvas, {0, 0}, {10, 10})->SetColor({0, 1, 0, 1});
    GameObject* camGo = GameObject::Create("UICamera");
    camGo->transform()->SetLocalPosition({0, 0, -100});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // Half the visible height in world units: 19.2 units over 1920 pixels make 100 pixels per
    // unit.
    cam->SetOrthographicSize(9.6f);
    GameObject* camCanvasGo = GameObject::CreateUI("CamCanvas");
    auto* camCanvas = camCanvasGo->AddComponent<Canvas>();
    camCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    camCanvas->SetWorldCamera(cam);
    uitest::UIFixture::Rect(camCanvasGo);
    Img("CamImage", camCanvasGo->transform(), {0, 0}, {100, 100})->SetColor({1, 0, 0, 1});
    Build();
    ASSERT_EQ(list.Vertices().size(), 8u);  // both plain, same clip: one batch
    EXPECT_EQ(list.Vertices()[0].r, 255);    // the camera's canvas first
    // Each quad has four vertices, so vertex 4 is the first one of the overlay's green image.
    EXPECT_EQ(list.Vertices()[4].g, 255);
    // Through the camera the 100-unit image keeps its 100 pixels on the 1080 x 1920 screen.
    EXPECT_NEAR(list.Vertices()[0].x, 490, 0.01);
}

TEST_F(DrawListBuilderTest, WorldObjectsSortByLayerThenOrderAndFiguresShowTheirAnimation) {
    GameObject* camGo = GameObject::Create("Main");
    // World objects are seen through the camera that carries this tag.
    camGo->SetTag(Camera::kMainCameraTag);
    camGo->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(9.6f);  // 100 pixels per unit on a 1920-pixel screen
    // All three use the same sprite, so the colour is what tells them apart. They are created in
    // the reverse of the expected order, which keeps creation order from passing as sorting.
    auto sprite = [&](const char* name, int layer, int order, Color c) {
        GameObject* go = GameObject::Create(name);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite("Game/hp");
        sr->SetSortingLayerID(layer);
        sr->SetSortingOrder(order);
        sr->SetColor(c);
    };
    // Top has order 0 in layer 1 and still comes after Middle with order 5 in layer 0: the layer
    // is compared first, the order within it second.
    sprite("Top", 1, 0, {0, 0, 1, 1});
    sprite("Middle", 0, 5, {0, 1, 0, 1});
    sprite("Bottom", 0, -1, {1, 0, 0, 1});
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetLocalPosition({3, 0, 0});
    auto data = std::make_shared<SkeletonData>();
    data->AddAnimation("run", 1.0f);
    auto* figure = hero->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(data);
    figure->State()->SetAnimation(0, "run", true);
    // Switched off so that the canvas adds nothing and the list holds world objects alone.
    canvas->gameObject()->SetActive(false);
    Build();
    // Bottom, Middle, Top merge into one batch; the figure comes in scene order among order 0 of
    // layer 0, so after Bottom (-1) and before Middle (5).
    std::vector<uint8_t> firstColours;
    for (const DrawCommand& c : list.Commands())
        if (c.kind == DrawCommand::Kind::Triangles)
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 6) {
                // One vertex for each quad of six indices is enough, as a quad has a single colour
                // here.
                const DrawVertex& v = list.Vertices()[list.Indices()[i]];
                // What is neither clearly red, green nor blue becomes F, the figure's box; its
                // exact colour does not matter to the test.
                firstColours.push_back(v.r > 200 && v.g < 50 ? 'R' : v.g > 200 && v.r < 50 ? 'G' : v.b > 200 && v.r < 50 ? 'B' : 'F');
            }
    EXPECT_EQ(std::string(firstColours.begin(), firstColours.end()), "RFGB");
    ASSERT_EQ(list.TextCount(), 1u);
    EXPECT_EQ(list.Texts()[0].text, "Hero run");  // whose figure, then its animation
    // The sprite is 100 x 100 pixels (1 unit) centred on the screen.
    EXPECT_NEAR(list.Vertices()[0].x, 490, 0.01);
}

// Seen from a camera that looks down on the ground (the battle's), stand-ins and figures face it:
// each is a box of its size in world units (100 pixels per unit here) labelled above; a sprite
// renderer without a sprite draws nothing.
TEST_F(DrawListBuilderTest, StandInsAndFiguresFaceACameraLookingDownAndAreLabelled) {
    GameObject* camGo = GameObject::Create("Main");
    camGo->SetTag(Camera::kMainCameraTag);
    camGo->transform()->SetLocalPosition({0, 10, 0});
    // Turned by 90 degrees about x the camera looks straight down, and world +z points up on the
    // screen.
    camGo->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(9.6f);
    GameObject* monster = GameObject::Create("monster 1001");
    // x = 2 puts the centre at 540 + 200 = 740, and z = 1 lifts the monster 100 pixels above the
    // middle of the screen.
    monster->transform()->SetLocalPosition({2, 0, 1});
    monster->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
    monster->AddComponent<StandInRenderer>();
    GameObject* road = GameObject::Create("road");
    // Slightly below the ground and so farther from the camera, which makes the road the first to
    // be drawn, under the others.
    road->transform()->SetLocalPosition({0, -0.1f, 0});
    road->transform()->SetLocalScale({14, 11, 1});
    road->AddComponent<StandInRenderer>()->SetColor({0.2f, 0.2f, 0.2f, 1});
    GameObject* hero = GameObject::Create("spine");
    auto data = std::make_shared<SkeletonData>("hero_1001");
    data->AddAnimation("attack_1", 1.0f);
    auto* figure = hero->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(data);
    figure->State()->SetAnimation(0, "attack_1", true);
    GameObject::Create("body")->AddComponent<SpriteRenderer>();  // no sprite
    canvas->gameObject()->SetActive(false);
    Build();
    struct Box {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    std::vector<Box> boxes;
    for (const DrawCommand& c : list.Commands())
        if (c.kind == DrawCommand::Kind::Triangles)
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 6) {
                Box b;
                for (uint32_t k = i; k < i + 6; ++k) {
                    const DrawVertex& v = list.Vertices()[list.Indices()[k]];
                    // Grows the box over the six indices of one quad, so the result does not
                    // depend on which corner comes first. The start values lie far outside the
                    // screen on the wrong side, so the first vertex replaces them all.
                    b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
                }
                boxes.push_back(b);
            }
    // The road (farthest) first, then the monster and the figure; nothing for the bare sprite.
    ASSERT_EQ(boxes.size(), 3u);
    const struct {
        float width, height, centreX;
    } expected[] = {{1400, 1100, 540}, {90, 90, 740}, {100, 160, 540}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(boxes[i].x1 - boxes[i].x0, expected[i].width, 0.5f);
        EXPECT_NEAR(boxes[i].y1 - boxes[i].y0, expected[i].height, 0.5f);
        EXPECT_NEAR((boxes[i].x0 + boxes[i].x1) / 2, expected[i].centreX, 0.5f);
    }
    // y counts downwards, so a box wholly above the middle line has its lower edge below 960 in
    // value.
    EXPECT_LT(boxes[1].y1, 960) << "a unit farther along the ground shows higher on the screen";
    ASSERT_EQ(list.TextCount(), 3u);
    EXPECT_EQ(list.Texts()[0].text, "road");
    EXPECT_EQ(list.Texts()[1].text, "monster 1001");
    EXPECT_EQ(list.Texts()[2].text, "hero_1001 attack_1");
    // The next frame writes its runs into the same storage.
    const char* before = list.Texts()[1].text.data();
    Build();
    EXPECT_EQ(list.Texts()[1].text.data(), before);
}

TEST_F(DrawListBuilderTest, MeshesAreFlatShadedTrianglesAndEmptyMeshesStandIn) {
    GameObject* camGo = GameObject::Create("Main");
    camGo->SetTag(Camera::kMainCameraTag);
    camGo->transform()->SetLocalPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->SetOrthographic(true);
    GameObject* box = GameObject::Create("Box");
    auto mesh = std::make_shared<Mesh>("Quad");
    // The first four vertices form a square facing the camera. The fifth lies behind it at z = 1
    // and gives the third triangle its slant.
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {0, 0, 1}});
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 1, 4}));
    box->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    box->AddComponent<MeshRenderer>();
    GameObject* empty = GameObject::Create("Empty");
    empty->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>("Nothing"));
    empty->AddComponent<MeshRenderer>();
    canvas->gameObject()->SetActive(false);
    Build();
    EXPECT_EQ(list.Indices().size(), 3u * 3 + 6);
    // A face square to the camera is lit fully; one at an angle is darker.
    const DrawVertex& front = list.Vertices()[list.Indices()[list.Indices().size() - 7]];
    EXPECT_GT(front.r, list.Vertices()[0].r);
    ASSERT_EQ(list.TextCount(), 1u);
    EXPECT_EQ(list.Texts()[0].text, "Nothing");
}

// The names of the plain quads in draw order, read back from their red channel (element k has red
// k / 10, see Tinted).
class NestedCanvasDrawTest : public DrawListBuilderTest {
protected:
    // Home holds TopBar, which is a canvas of its own with order 10 and holds Coin; Dialog comes
    // after Home in the same canvas. Tips is a separate canvas with order 5. The tests change the
    // bar's settings and watch it move among the others.
    void SetUp() override {
        DrawListBuilderTest::SetUp();
        Tinted("Home", canvas, {0, 0}, {1080, 1920});
        RectTransform* bar = Tinted("TopBar", UITestDriver::Find("Canvas/Home")->transform(), {0, 0}, {400, 400});
        barCanvas = bar->gameObject()->AddComponent<Canvas>();
        barCanvas->SetOverrideSorting(true);
        barCanvas->SetSortingOrder(10);
        Tinted("Coin", bar, {0, 0}, {100, 100});
        Tinted("Dialog", canvas, {0, 0}, {600, 600});
        RectTransform* tips = MakeCanvas("Tips");
        other = tips->gameObject()->GetComponent<Canvas>();
        other->SetSortingOrder(5);
        Tinted("Tip", tips, {0, 0}, {200, 200});
    }
    RectTransform* Tinted(const char* name, Transform* parent, Vector2 centre, Vector2 size) {
        RectTransform* rt = Element(name, parent, centre, size);
        names.push_back(name);
        // The name is added before the colour is set, so the first element gets 0.1. Ten elements
        // is the limit, as red is full at 1.0.
        rt->gameObject()->GetComponent<Image>()->SetColor({static_cast<float>(names.size()) / 10, 0, 0, 1});
        return rt;
    }
    // Relies on every visible element being a quad of four vertices; a label's text run would not
    // show up in the result.
    std::vector<std::string> Drawn() {
        Build();
        std::vector<std::string> out;
        for (size_t v = 0; v < list.Vertices().size(); v += 4) {
            // One tenth of 255 is 25.5, so k / 10 is stored as about 25.5 x k. Rounding the
            // quotient absorbs the byte's own rounding: 77 / 25.5 = 3.02 gives 3.
            const int k = static_cast<int>(std::lround(list.Vertices()[v].r / 25.5));
            // k counts from 1. A colour that matches no element gives "?" instead of an index
            // outside the names, so a failure still prints the full order.
            out.push_back(k >= 1 && k <= static_cast<int>(names.size()) ? names[static_cast<size_t>(k - 1)] : "?");
        }
        return out;
    }
    using Names = std::vector<std::string>;
    std::vector<std::string> names;
    Canvas* barCanvas = nullptr;
    Canvas* other = nullptr;
};

TEST_F(NestedCanvasDrawTest, ACanvasThatOverridesSortingIsDrawnByItsOwnOrder) {
    struct Case {
        const char* what;
        bool override;
        int barOrder;
        Names drawn;
    };
    // The main canvas has order 0 and Tips has 5, so 10, 3, 0 and -1 place the bar after both,
    // between them, at a tie and in front of both. Coin follows the bar each time. With overriding
    // off the 10 must have no effect.
    const Case cases[] = {
        {"above the dialog and the other canvas", true, 10, {"Home", "Dialog", "Tip", "TopBar", "Coin"}},
        {"between its root and the other canvas", true, 3, {"Home", "Dialog", "TopBar", "Coin", "Tip"}},
        {"at its root's order: after the root's tree", true, 0, {"Home", "Dialog", "TopBar", "Coin", "Tip"}},
        {"below its root's tree", true, -1, {"TopBar", "Coin", "Home", "Dialog", "Tip"}},
        {"not overriding: in its parent's tree order", false, 10, {"Home", "TopBar", "Coin", "Dialog", "Tip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same tree serves all cases, so both settings are written each time and nothing
        // carries over from the case before.
        barCanvas->SetOverrideSorting(c.override);
        barCanvas->SetSortingOrder(c.barOrder);
        EXPECT_EQ(Drawn(), c.drawn);
    }
    barCanvas->SetSortingOrder(10);
    barCanvas->SetEnabled(false);  // switched off: hidden with its subtree, as in any tree
    EXPECT_EQ(Drawn(), (Names{"Home", "Dialog", "Tip"}));
}

TEST_F(NestedCanvasDrawTest, GroupsMasksAndSwitchedOffCanvasesAboveItStillApply) {
    GameObject* home = UITestDriver::Find("Canvas/Home");
    home->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* homeRect = static_cast<RectTransform*>(home->transform());
    // Made smaller than the bar's 400 x 400, so that the mask really cuts the bar and not just its
    // surroundings.
    homeRect->SetSizeDelta({300, 300});
    home->AddComponent<RectMask2D>();
    EXPECT_EQ(Drawn(), (Names{"Home", "Dialog", "Tip", "TopBar", "Coin"}));
    // The bar's two quads come last: clipped to the window's 300 x 300 box, at half opacity.
    const DrawCommand& last = list.Commands().back();
    // Home's box is centred on the screen: 540 - 150 = 390 and 960 - 150 = 810. The bar is drawn
    // later than its parent, yet it keeps the parent's clip.
    EXPECT_EQ(last.clip, (ClipRect{390, 810, 300, 300, true}));
    // The last vertex belongs to Coin, two levels below the group: 0.5 x 255 = 127.5 rounds to
    // 128.
    EXPECT_EQ(list.Vertices()[list.Vertices().size() - 1].a, 128);
    EXPECT_EQ(list.Vertices()[4].a, 255) << "the dialog is outside the group";

    // Switching off a canvas above the bar hides the bar too, although the bar sorts by its own
    // order.
    home->AddComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Drawn(), (Names{"Dialog", "Tip"}));
}

TEST_F(DrawListBuilderTest, FiguresAndPlayingEffectsUnderACanvasStandInInTreeOrder) {
    Img("Before", canvas, {-300, 0}, {100, 100});
    RectTransform* figureRect = Element("Hero", canvas, {0, 0}, {200, 300}, false);
    auto data = std::make_shared<SkeletonData>();
    data->AddAnimation("idle", 1.0f);
    auto* figure = figureRect->gameObject()->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(data);
    figure->State()->SetAnimation(0, "idle", true);
    Img("Weapon", figureRect, {0, 0}, {50, 50});
    // The rect has no size, so the width of the effect's box below must come from kEffectPixels
    // and not from layout.
    RectTransform* effectRect = Element("Sparkle", canvas, {300, 0}, {0, 0}, false);
    auto* effect = effectRect->gameObject()->AddComponent<ParticleSystem>();
    Build();
    ASSERT_EQ(list.TextCount(), 2u);
    EXPECT_EQ(list.Texts()[0].text, "idle");
    EXPECT_EQ(list.Texts()[1].text, "Sparkle");
    // Before and the figure's box, its label, Weapon and the effect's two boxes, its label.
    const std::vector<float> lefts = CommandLefts();
    // The labels split the quads in two: Before with the figure's box, then Weapon with the
    // effect's boxes.
    ASSERT_EQ(lefts.size(), 2u);  // the plain quads batch between the labels
    EXPECT_EQ(list.Commands()[1].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list.Commands()[3].kind, DrawCommand::Kind::Text);
    ASSERT_EQ(list.Vertices().size(), 5u * 4);
    // Quads follow in tree order, four vertices each: Before from 0, the figure from 4, Weapon
    // from 8 and the effect from 12. Vertices 4 and 5 are the left and right ends of the figure's
    // top edge.
    EXPECT_FLOAT_EQ(list.Vertices()[4].x, 540 - 100);  // the figure fills its rect
    EXPECT_FLOAT_EQ(list.Vertices()[5].x, 540 + 100);
    EXPECT_FLOAT_EQ(list.Vertices()[4].y, 960 - 150);
    EXPECT_FLOAT_EQ(list.Vertices()[8].x, 540 - 25) << "the child after the figure";
    const float half = DrawListBuilder::kEffectPixels / 2;
    EXPECT_FLOAT_EQ(list.Vertices()[12].x, 840 - half);  // the effect's box at its centre

    effect->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    figure->State()->ClearTracks();
    Build();
    ASSERT_EQ(list.TextCount(), 0u) << "no label without an animation; a stopped effect shows nothing";
    // Before, the figure's box and Weapon remain: clearing the tracks takes away the figure's
    // label, not its box.
    EXPECT_EQ(list.Vertices().size(), 3u * 4);
}

TEST_F(DrawListBuilderTest, TheGreyMaterialDrawsTheLuminanceAndGreysTheSprite) {
    Image* plain = Img("Plain", canvas, {-300, 0}, {100, 100});
    plain->SetColor({1, 0.5f, 0, 1});
    plain->SetMaterial(BuiltinMaterials::Load("Materials/Gray"));
    Image* sprite = Img("Icon", canvas, {0, 0}, {100, 100}, "Common");
    sprite->SetColor({0, 0, 1, 0.5f});
    // A different object from the built-in grey material, so the shader has to be what decides and
    // not the identity of the material.
    sprite->SetMaterial(std::make_shared<Material>("Gray", "UI/Gray"));  // made by a caller: same shader
    Img("Coloured", canvas, {300, 0}, {100, 100}, "Common")->SetMaterial(std::make_shared<Material>("UIDefault", "UI/UIDefault"));
    RectTransform* label = Element("Label", canvas, {0, 300}, {300, 80}, false);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("Claim");
    text->SetColor({0, 1, 0, 1});
    text->SetMaterial(BuiltinMaterials::Gray());
    Build();
    ASSERT_EQ(list.Commands().size(), 4u);
    const DrawVertex& p = list.Vertices()[0];
    // The luminance 0.5925 times 255 is 151.1; all three channels get it.
    EXPECT_EQ(p.r, 151);  // 0.299 + 0.587 x 0.5
    EXPECT_EQ(p.g, 151);
    EXPECT_EQ(p.b, 151);
    EXPECT_FALSE(list.Commands()[0].gray) << "plain colour has no texture to grey";
    const DrawVertex& s = list.Vertices()[4];
    // Blue counts least towards the luminance: 0.114 x 255 = 29.07. Alpha is left out of the
    // greying and stays at 0.5, stored as 128.
    EXPECT_EQ(s.r, 29);  // 0.114
    EXPECT_EQ(s.b, 29);
    EXPECT_EQ(s.a, 128);
    EXPECT_TRUE(list.Commands()[1].gray);
    EXPECT_FALSE(list.Commands()[2].gray) << "same page, but not grey: a batch of its own";
    EXPECT_EQ(list.Commands()[1].texture, list.Commands()[2].texture);
    // Vertex 8 starts the third quad. Its default white keeps full blue, so the grey setting did
    // not spill over from the sprite before it.
    EXPECT_EQ(list.Vertices()[8].b, 255);
    ASSERT_EQ(list.TextCount(), 1u);
    // A run keeps its colour as floats, so the weight of green is compared directly and not as a
    // byte.
    EXPECT_NEAR(list.Texts()[0].color.r, 0.587f, 1e-5f);
    EXPECT_NEAR(list.Texts()[0].color.b, 0.587f, 1e-5f);
}

TEST_F(DrawListBuilderTest, TheProjectorMatchesTheCamera) {
    GameObject* camGo = GameObject::Create("Cam");
    camGo->transform()->SetLocalPosition({1, 2, -10});
    camGo->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 5));
    auto* cam = camGo->AddComponent<Camera>();
    // A viewport smaller than the screen and off its corner, so a projector that ignored its
    // offset or size would miss by many pixels.
    cam->SetViewportRect({0.1f, 0.2f, 0.5f, 0.6f});
    for (bool ortho : {true, false}) {
        cam->SetOrthographic(ortho);
        // Made after the switch between orthographic and perspective, so that each projector is
        // built from the mode it is tested with.
        const ScreenProjector p(cam, 1920);
        for (Vector3 w : {Vector3{0, 0, 0}, Vector3{3, -2, 5}, Vector3{-4, 1, 20}}) {
            const Vector3 s = cam->WorldToScreenPoint(w);
            float depth = 0;
            const Vector2 px = p.ToPixels(w, &depth);
            EXPECT_NEAR(px.x, s.x, 1e-2) << ortho;
            // The camera counts screen y from the bottom and the projector from the top, hence the
            // height of 1920 minus y.
            EXPECT_NEAR(px.y, 1920 - s.y, 1e-2) << ortho;
            EXPECT_NEAR(depth, s.z, 1e-3);
        }
    }
}

}  // namespace
