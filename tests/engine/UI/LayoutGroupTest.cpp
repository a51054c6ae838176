/*
 * Checks how layout groups, size fitters and layout elements place and size rectangles, using
 * small trees below one canvas. Each test sets up components, runs a layout pass and only then
 * reads positions and sizes, because the pass is what writes them. The pass comes from
 * Canvas::ForceUpdateCanvases, from LayoutRebuilder or from frames run by the test driver.
 * Positions are measured in the parent's space, where y grows upwards, so following rows have
 * smaller y values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/LayoutUtility.h"
#include "engine/UI/Text.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "UITestSupport.h"

using namespace engine;

namespace {

class LayoutGroupTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Adds a child whose wishes come from a LayoutElement. Its starting size of 10 by 10 differs
    // from the preferred sizes used in the tests, so a pass that did not run shows up. A flexible
    // width of -1 means that the child states none.
    RectTransform* Child(RectTransform* parent, const char* name, float prefW, float prefH, float flexW = -1) {
        RectTransform* c = Element(name, parent, {0, 0}, {10, 10}, false);
        auto* le = c->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(prefW);
        le->SetPreferredHeight(prefH);
        le->SetFlexibleWidth(flexW);
        return c;
    }
    // Left edge / top edge of a child in its parent's rect space.
    static Vector2 TopLeft(const RectTransform* c) {
        const Transform* p = c->Parent();
        Vector3 corners[4];
        c->GetWorldCorners(corners);
        // Going through world space and back into the parent's space takes out the anchors, the
        // pivot and any scale above the parent.
        Vector3 tl = p->InverseTransformPoint(corners[1]);
        return {tl.x, tl.y};
    }
    static Vector2 Size(const RectTransform* c) { return {c->GetRect().width, c->GetRect().height}; }
    RectTransform* canvas = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenLeftToRightWithSpacingAndPadding) {
    RectTransform* row = Element("Row", canvas, {0, 0}, {500, 100}, false);
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->SetPadding({10, 10, 5, 5});
    g->SetSpacing(20);
    // With force-expand on, the children would share the free width and height instead of keeping
    // their preferred sizes.
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(false);
    RectTransform* a = Child(row, "A", 100, 40);
    RectTransform* b = Child(row, "B", 150, 60);
    Canvas::ForceUpdateCanvases();
    // Row rect spans x -250..250, y -50..50.
    EXPECT_EQ(Size(a), (Vector2{100, 40}));
    EXPECT_EQ(Size(b), (Vector2{150, 60}));
    // A starts at the left edge plus padding, -250 + 10 = -240, and its top is 50 - 5 = 45. B
    // follows after A's width and the spacing: -240 + 100 + 20 = -120.
    EXPECT_EQ(TopLeft(a), (Vector2{-240, 45}));
    EXPECT_EQ(TopLeft(b), (Vector2{-120, 45}));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(row), 10 + 100 + 20 + 150 + 10);
    // Along the row the sizes add up, but across it the tallest child alone counts, here B with
    // 60.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(row), 5 + 60 + 5);
}

TEST_F(LayoutGroupTest, ExtraSpaceGoesToFlexibleChildrenOrToTheAlignment) {
    RectTransform* row = Element("Row", canvas, {0, 0}, {500, 100}, false);
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->SetChildForceExpandWidth(false);
    RectTransform* a = Child(row, "A", 100, 40);
    RectTransform* b = Child(row, "B", 100, 40, 1);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(Size(a).x, 100);
    // Of the 500 units the two preferred widths use 200; B, the one flexible child, takes the
    // other 300 on top of its 100.
    EXPECT_FLOAT_EQ(Size(b).x, 400);
    // No flexible child: the content is placed by the alignment.
    b->gameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(-1);
    g->SetChildAlignment(TextAnchor::MiddleRight);
    Canvas::ForceUpdateCanvases();
    // The content is 200 wide and ends at the right edge, so A starts at 250 - 200 = 50 and B at
    // 150.
    EXPECT_FLOAT_EQ(TopLeft(a).x, 50);
    EXPECT_FLOAT_EQ(TopLeft(b).x, 150);
    // Force-expand shares the surplus out equally.
    g->SetChildForceExpandWidth(true);
    Canvas::ForceUpdateCanvases();
    // The surplus of 300 is halved, giving each child 100 + 150.
    EXPECT_FLOAT_EQ(Size(a).x, 250);
    EXPECT_FLOAT_EQ(Size(b).x, 250);
}

TEST_F(LayoutGroupTest, VerticalGroupWithAFitterSizesToItsChildren) {
    RectTransform* col = Element("Col", canvas, {0, 0}, {300, 10}, false);
    auto* g = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->SetSpacing(10);
    g->SetChildForceExpandHeight(false);
    auto* fit = col->gameObject()->AddComponent<ContentSizeFitter>();
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (const char* n : {"A", "B", "C"}) Child(col, n, 100, 50);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(Size(col).y, 50 * 3 + 10 * 2);
    EXPECT_FLOAT_EQ(Size(col).x, 300);  // unconstrained horizontally
    // Children fill the width (controlled and force-expanded) and follow one another downwards.
    auto* c = static_cast<RectTransform*>(col->Find("C"));
    EXPECT_FLOAT_EQ(Size(c).x, 300);
    // Two children and two gaps lie above C: 2 * (50 + 10) = 120.
    EXPECT_FLOAT_EQ(TopLeft(c).y, col->GetRect().yMax() - 120);
    // An inactive child, or one that ignores layout, takes no room.
    col->Find("B")->gameObject()->SetActive(false);
    col->Find("C")->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Canvas::ForceUpdateCanvases();
    // Only A is left, and the gaps go along with the skipped children; otherwise the height would
    // be 60 or 70.
    EXPECT_FLOAT_EQ(Size(col).y, 50);
}

TEST_F(LayoutGroupTest, TheLayoutRunsByItselfWithTheFrames) {
    RectTransform* col = Element("Col", canvas, {0, 0}, {300, 10}, false);
    col->gameObject()->AddComponent<VerticalLayoutGroup>();
    col->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Child(col, "A", 100, 50);
    UITestDriver driver;
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(Size(col).y, 50);
    // Adding a child has to mark the layout as out of date by itself, since nothing here asks for
    // a rebuild. The next frame gives 50 + 70 = 120.
    Child(col, "B", 100, 70);
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(Size(col).y, 120);
}

TEST_F(LayoutGroupTest, FitterOnATextFollowsTheTextsMeasuredSize) {
    RectTransform* label = Element("Label", canvas, {0, 0}, {10, 10}, false);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    // Without overflow the text would wrap at the label's starting width of 10 and the measured
    // height would be more than one line.
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
    fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("<color=#FF0000>ab</color>你好");  // 2 narrow + 2 wide code points, tags take no room
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(Size(label).x, 2 * 20 * 0.55f + 2 * 20 * 1.0f);
    EXPECT_FLOAT_EQ(Size(label).y, 20 * 1.2f);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheUpperLeft) {
    RectTransform* grid = Element("Grid", canvas, {0, 0}, {330, 400}, false);
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 80});
    g->SetSpacing({15, 10});
    for (const char* n : {"0", "1", "2", "3", "4"}) Element(n, grid, {0, 0}, {10, 10}, false);
    Canvas::ForceUpdateCanvases();
    // 330 wide: three columns of 100 with 15 between.
    auto at = [&](const char* n) { return TopLeft(static_cast<RectTransform*>(grid->Find(n))); };
    // The grid's upper-left corner is (-165, 200). A column step is 100 + 15, so "2" sits at -165
    // + 230 = 65; a row step is 80 + 10, so "3" has its top at 110. Three columns fill the 330
    // units exactly, so an exact fit has to count as fitting.
    EXPECT_EQ(at("0"), (Vector2{-165, 200}));
    EXPECT_EQ(at("2"), (Vector2{65, 200}));
    EXPECT_EQ(at("3"), (Vector2{-165, 110}));
    EXPECT_EQ(Size(static_cast<RectTransform*>(grid->Find("4"))), (Vector2{100, 80}));
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    Canvas::ForceUpdateCanvases();
    // With two columns "2" opens the second row, and five cells need three rows.
    EXPECT_EQ(at("2"), (Vector2{-165, 110}));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(grid), 3 * 80 + 2 * 10);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(grid), 2 * 100 + 15);
}

TEST_F(LayoutGroupTest, NestedGroupsAreSummedBottomUp) {
    RectTransform* outer = Element("Outer", canvas, {0, 0}, {10, 10}, false);
    outer->gameObject()->AddComponent<VerticalLayoutGroup>();
    outer->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (const char* rowName : {"R1", "R2"}) {
        RectTransform* row = Element(rowName, outer, {0, 0}, {10, 10}, false);
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetPadding({0, 0, 5, 5});
        Child(row, "A", 50, 30);
        Child(row, "B", 50, 45);
    }
    // Rebuilds from the outer group down without a canvas update. Each row must be measured before
    // the column can add them: its tallest child, 45, plus 10 of padding gives 55, and two rows
    // give 110.
    LayoutRebuilder::ForceRebuildLayoutImmediate(outer);
    EXPECT_FLOAT_EQ(Size(outer).y, 2 * (45 + 10));
}

}  // namespace
