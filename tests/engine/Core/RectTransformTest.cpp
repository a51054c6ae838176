/*
 * Checks the arithmetic that ties anchors, pivot, size delta and anchored position to a rectangle
 * and a local position. The tests start from a canvas of 800 by 600 with a centred pivot, so its
 * rect (-400, -300, 800, 600) is the base of most expected numbers. The dependency is followed
 * both ways: from layout values to a position, and from an assigned position back to the anchored
 * one. Changes to a parent must also reach its descendants without a further call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // CreateUI gives its object a RectTransform, which is what makes this static_cast valid;
        // the transform of a plain Create would not do.
        canvas = static_cast<RectTransform*>(GameObject::CreateUI("Canvas")->transform());
        canvas->SetSizeDelta({800, 600});
    }
    RectTransform* Child(const char* name, Transform* parent = nullptr) {
        return static_cast<RectTransform*>(GameObject::CreateUI(name, parent ? parent : canvas)->transform());
    }
    RectTransform* canvas = nullptr;
};

void ExpectRect(const Rect& r, const Rect& e, const std::string& what) {
    EXPECT_NEAR(r.x, e.x, 1e-4f) << what;
    EXPECT_NEAR(r.y, e.y, 1e-4f) << what;
    EXPECT_NEAR(r.width, e.width, 1e-4f) << what;
    EXPECT_NEAR(r.height, e.height, 1e-4f) << what;
}

void ExpectXY(Vector3 p, Vector2 e, const std::string& what) {
    EXPECT_NEAR(p.x, e.x, 1e-4f) << what;
    EXPECT_NEAR(p.y, e.y, 1e-4f) << what;
}

// Size is the anchor span times the parent size plus the size delta, and the rect starts at minus
// pivot times size. The local position is the point at the pivot's fraction between the anchors,
// plus the anchored position. For the middle band the width is 0.5 * 800 + 10 = 410; with pivot x
// = 0 the anchor point is -400 + 0.25 * 800 = -200, so x ends at -200 + 3 = -197.
TEST_F(RectTransformTest, RectAndLocalPositionFromAnchorsPivotAndSize) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;
        Vector2 localPos;
    };
    Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, 20}, {-50, -50, 100, 100}, {10, 20}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-390, -280, 780, 560}, {0, 0}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}, {0, 0, 100, 50}, {-390, -290}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {-100, -50, 100, 50}, {395, 295}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {-400, -80, 800, 80}, {0, 300}},
        {"middle band", {0.25f, 0}, {0.75f, 1}, {0, 0.5f}, {10, -100}, {3, 4}, {0, -250, 410, 500}, {-197, 4}},
    };
    for (auto& c : cases) {
        RectTransform* rt = Child(c.what);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        ExpectRect(rt->GetRect(), c.rect, c.what);
        ExpectXY(rt->LocalPosition(), c.localPos, c.what);
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* rt = Child("Panel");
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // Offsets run from an anchor corner to the matching corner of the rect: edges at x = -400 + 10
    // = -390 and 400 - 30 = 370 give a width of 760 and a centre of -10, which is the local x with
    // the pivot in the middle.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->GetRect(), {-380, -270, 760, 540}, "offsets");
    ExpectXY(rt->LocalPosition(), {-10, -10}, "offsets");
    EXPECT_NEAR(rt->OffsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt->OffsetMin().y, 20, 1e-4f);
    EXPECT_NEAR(rt->OffsetMax().x, -30, 1e-4f);
    EXPECT_NEAR(rt->OffsetMax().y, -40, 1e-4f);

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(rt->GetRect().width, 300, 1e-4f);
    // The stretched anchors already supply 800, so a width of 300 needs a delta of 300 - 800 =
    // -500.
    EXPECT_NEAR(rt->SizeDelta().x, -500, 1e-4f);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_NEAR(rt->GetRect().height, 100, 1e-4f);
}

TEST_F(RectTransformTest, ChildrenFollowTheParentRect) {
    RectTransform* stretched = Child("Stretched");
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    stretched->SetSizeDelta({-20, -20});
    RectTransform* corner = Child("Corner");
    corner->SetAnchorMin({0, 0});
    corner->SetAnchorMax({0, 0});
    corner->SetAnchoredPosition({10, 10});
    RectTransform* grandchild = Child("Grand", stretched);
    grandchild->SetAnchorMin({1, 0});
    grandchild->SetAnchorMax({1, 0});

    // The canvas's left edge moves out to x = -500, so corner lands at -490. The grandchild is
    // reached through stretched, whose width of 980 puts its right edge at 490.
    canvas->SetSizeDelta({1000, 600});
    EXPECT_NEAR(stretched->GetRect().width, 980, 1e-4f);
    ExpectXY(corner->LocalPosition(), {-490, -290}, "corner after resize");
    ExpectXY(grandchild->LocalPosition(), {490, -290}, "grandchild after resize");

    canvas->SetPivot({0, 0});  // parent rect becomes (0, 0, 1000, 600)
    ExpectXY(corner->LocalPosition(), {10, 10}, "corner after pivot change");
    ExpectXY(stretched->LocalPosition(), {500, 300}, "stretched after pivot change");
}

// Without a parent rect the anchors have nothing to span, so the 0 to 1 stretch adds no size: the
// size delta is the size, and the anchored position is the local one.
TEST_F(RectTransformTest, RootOrUnderPlainTransformUsesItsOwnSize) {
    ExpectRect(canvas->GetRect(), {-400, -300, 800, 600}, "root");
    GameObject* plain = GameObject::Create("Plain");
    RectTransform* rt = Child("UnderPlain", plain->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({50, 60});
    rt->SetAnchoredPosition({7, 8});
    ExpectRect(rt->GetRect(), {-25, -30, 50, 60}, "under a plain transform");
    ExpectXY(rt->LocalPosition(), {7, 8}, "under a plain transform");
}

TEST_F(RectTransformTest, SettingLocalOrWorldPositionUpdatesAnchoredPosition) {
    RectTransform* rt = Child("Box");
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetLocalPosition({-300, -200, 5});
    EXPECT_NEAR(rt->AnchoredPosition().x, 100, 1e-4f);
    EXPECT_NEAR(rt->AnchoredPosition().y, 100, 1e-4f);
    EXPECT_NEAR(rt->LocalPosition().z, 5, 1e-6f);
    // With the canvas moved, a child set to the same world point sits at local (0, 0), which is
    // 400 and 300 away from its bottom-left anchor.
    canvas->SetPosition({1000, 0, 0});
    rt->SetPosition({1000, 0, 0});
    EXPECT_NEAR(rt->AnchoredPosition().x, 400, 1e-3f);
    EXPECT_NEAR(rt->AnchoredPosition().y, 300, 1e-3f);

    Vector3 corners[4];
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({10, 20});
    rt->GetWorldCorners(corners);
    Vector3 origin = rt->Position();
    EXPECT_NEAR(corners[0].x, origin.x, 1e-3f);
    EXPECT_NEAR(corners[2].x, origin.x + 10, 1e-3f);
    EXPECT_NEAR(corners[2].y, origin.y + 20, 1e-3f);
}

TEST_F(RectTransformTest, InstantiateCopiesRectValues) {
    RectTransform* rt = Child("Item");
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({-10, 40});
    rt->SetAnchoredPosition({0, -5});
    RectTransform* other = Child("Other");
    other->SetSizeDelta({200, 100});
    // The layout values are copied and the results follow from the new parent: under 200 by 100
    // the width becomes 200 - 10 = 190, and y is 50 - 5 = 45 below the top anchor's height of 50.
    GameObject* copy = Instantiate(rt->gameObject(), other);
    auto* c = static_cast<RectTransform*>(copy->transform());
    ASSERT_TRUE(c->IsRect());
    EXPECT_EQ(c->AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(c->SizeDelta(), (Vector2{-10, 40}));
    ExpectRect(c->GetRect(), {-95, -40, 190, 40}, "copy under a 200x100 parent");
    ExpectXY(c->LocalPosition(), {0, 45}, "copy under a 200x100 parent");
}

}  // namespace
