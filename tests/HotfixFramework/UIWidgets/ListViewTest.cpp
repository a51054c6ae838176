#include "HotfixFramework/UIWidgets/ListView.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/FrameLoop/Application.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ScrollRect.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Hotfix::ListItemBase;
using Hotfix::ListView;

class Row : public ListItemBase {
public:
    Row() : ListItemBase("Row") {}
    std::shared_ptr<ListItemBase> Clone(engine::GameObject* instance) override { return CloneAs<Row>(instance); }
};

class TestList : public ListView {
public:
    TestList() : ListView("TestList") {}
    Row* itemTemplate = nullptr;

protected:
    void ParseComponent() override {
        itemTemplate = AddSubView(std::make_unique<Row>());
        itemTemplate->SetDisplayObject(Find("Viewport/Content/Row"));
    }
};

engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

// A list layout: the list's rectangle (the view) with the scroll view, a viewport stretched over it
// with its pivot at the top, the content anchored to the top, and a row template of `rowHeight`.
class ListViewTest : public EngineFixture {
protected:
    engine::GameObject* MakeLayout(float viewHeight, float rowHeight, bool withScrollView = true) {
        engine::GameObject* root = engine::GameObject::CreateUI("List");
        Rect(root)->SetSizeDelta({600, viewHeight});
        engine::GameObject* viewport = engine::GameObject::CreateUI("Viewport", root->transform());
        Rect(viewport)->SetAnchorMin({0, 0});
        Rect(viewport)->SetAnchorMax({1, 1});
        Rect(viewport)->SetPivot({0.5f, 1});
        Rect(viewport)->SetSizeDelta({0, 0});
        Rect(viewport)->SetAnchoredPosition({0, 0});
        engine::GameObject* content = engine::GameObject::CreateUI("Content", viewport->transform());
        Rect(content)->SetAnchorMin({0, 1});
        Rect(content)->SetAnchorMax({1, 1});
        Rect(content)->SetPivot({0.5f, 1});
        Rect(content)->SetSizeDelta({0, 0});
        Rect(content)->SetAnchoredPosition({0, 0});
        engine::GameObject* row = engine::GameObject::CreateUI("Row", content->transform());
        Rect(row)->SetSizeDelta({600, rowHeight});
        engine::GameObject::CreateUI("Placeholder", content->transform());  // cleared by the first load
        if (withScrollView) {
            auto* scroll = root->AddComponent<engine::ScrollRect>();
            scroll->SetContent(Rect(content));
            scroll->SetViewport(Rect(viewport));
        }
        return root;
    }
    TestList& MakeList(float viewHeight, float rowHeight) {
        list = std::make_unique<TestList>();
        list->SetDisplayObject(MakeLayout(viewHeight, rowHeight));
        return *list;
    }
    // A fill callback that records the indices and has data below `rows`.
    ListView::OnItemLoadedHandler Recorder(int32_t rows) {
        return [this, rows](ListItemBase& item) {
            filled.push_back(item.Index());
            return item.Index() < rows;
        };
    }
    static float Alpha(const ListItemBase& item) {
        return item.DisplayObject()->GetComponent<engine::CanvasGroup>()->Alpha();
    }
    std::vector<int32_t> Indices() const {
        std::vector<int32_t> out;
        for (const auto& item : list->ItemLIst()) out.push_back(item->Index());
        return out;
    }
    void ScrollTo(float distance) {
        list->Content()->SetAnchoredPosition({0, distance});
        engine::Application::RunFrames(1);
    }

    std::unique_ptr<TestList> list;
    std::vector<int32_t> filled;
};

TEST_F(ListViewTest, ShortDataGetsParkedTransparentRows) {
    TestList& l = MakeList(1000, 200);
    l.Reload(3, l.itemTemplate, Recorder(3), false);
    ASSERT_EQ(l.ItemLIst().size(), 7u);  // ceiling(1000 / 200) + 2
    EXPECT_EQ(filled, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(l.Content()->GetRect().height, 600);
    const float centres[] = {100, 300, 500};
    for (size_t i = 0; i < 7; ++i) {
        const ListItemBase& item = *l.ItemLIst()[i];
        if (i < 3) {
            EXPECT_EQ(item.Position().y, -centres[i]);
            EXPECT_EQ(Alpha(item), 1);
        } else {
            EXPECT_EQ(item.Position().y, 10000);  // parked above the content's top
            EXPECT_EQ(Alpha(item), 0);
        }
        EXPECT_EQ(item.Size().x, 600);  // full content width
    }
    EXPECT_FALSE(l.itemTemplate->DisplayObject()->ActiveSelf());
    engine::Application::RunFrames(1);
    EXPECT_EQ(l.Content()->ChildCount(), 8);  // the template and the rows; the placeholder is gone

    l.Reload(0, l.itemTemplate, Recorder(0), false);
    EXPECT_TRUE(l.ItemLIst().empty());
    EXPECT_EQ(l.Content()->GetRect().height, 0);
}

TEST_F(ListViewTest, VariableHeightsPlaceRowsByTheirCentres) {
    TestList& l = MakeList(300, 10);
    const float heights[] = {50, 150, 100};
    l.Reload(3, l.itemTemplate, [&](int32_t i) { return heights[i]; }, Recorder(3), false, 0);
    EXPECT_EQ(l.ItemLIst().size(), 8u);  // ceiling(300 / 50) + 2
    EXPECT_EQ(l.RowPosition(0), 25);
    EXPECT_EQ(l.RowPosition(1), 125);
    EXPECT_EQ(l.RowPosition(2), 250);
    EXPECT_EQ(l.Content()->GetRect().height, 300);
    l.Reload(3, l.itemTemplate, [&](int32_t i) { return heights[i]; }, Recorder(3), false, 4);
    EXPECT_EQ(l.ItemLIst().size(), 4u);  // capped
}

TEST_F(ListViewTest, ScrollingMovesTheRowThatLeftTheTopToTheEnd) {
    TestList& l = MakeList(500, 100);
    l.Reload(20, l.itemTemplate, Recorder(20), false);
    ASSERT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    filled.clear();
    ScrollTo(140);  // the centre of row 1 is still below the top edge
    EXPECT_TRUE(filled.empty());
    ScrollTo(160);  // it has passed: row 0's object moves to row 7, drawn last
    EXPECT_EQ(filled, (std::vector<int32_t>{7}));
    EXPECT_EQ(Indices(), (std::vector<int32_t>{7, 1, 2, 3, 4, 5, 6}));
    ListItemBase& moved = *l.ItemLIst()[0];
    EXPECT_EQ(moved.Position().y, -750);
    EXPECT_EQ(l.Content()->GetChild(l.Content()->ChildCount() - 1)->gameObject(), moved.DisplayObject());
    ScrollTo(0);  // back up: the object moves back to row 0
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(ListViewTest, KeepingReloadRefillsForTheScrollDistanceAndDropsScrollHandlers) {
    TestList& l = MakeList(500, 100);
    l.Reload(20, l.itemTemplate, Recorder(20), false);
    int handled = 0;
    l.AddScrollHandler([&](engine::Vector2) { ++handled; });
    ScrollTo(560);
    EXPECT_GT(handled, 0);
    handled = 0;
    l.Reload(30, l.itemTemplate, Recorder(30), true);
    EXPECT_EQ(l.Content()->LocalPosition().y, 560);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{7, 8, 9, 10, 11, 5, 6}));
    for (const auto& item : l.ItemLIst()) EXPECT_EQ(item->Position().y, -l.RowPosition(item->Index()));
    ScrollTo(700);
    EXPECT_EQ(handled, 0);  // the reload dropped it

    l.Reload(30, l.itemTemplate, Recorder(30), false);  // without keeping: the top
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(ListViewTest, ScrollingByCode) {
    TestList& l = MakeList(500, 100);
    l.Reload(20, l.itemTemplate, Recorder(20), false);
    l.ScrollToItem(19, 0, 0, true);
    EXPECT_EQ(l.Content()->LocalPosition().y, 1700);  // min(1950 - 250, 2000 - 250)
    l.ScrollToBottom();
    EXPECT_EQ(l.Content()->LocalPosition().y, 1500);  // the end meets the bottom of the view
    l.ScrollToItem(99, 0, 0, true);
    EXPECT_EQ(l.Content()->LocalPosition().y, 0);  // beyond the data: the top

    l.ScrollToNextItem();  // row 1 moves out at the top
    engine::Application::Advance(0.3);
    EXPECT_FLOAT_EQ(l.Content()->LocalPosition().y, 200);

    l.Show({});
    l.ScrollToItem(5, 0.2f, 0, false);
    EXPECT_EQ(l.ScrollView()->GetMovementType(), engine::ScrollRect::MovementType::Clamped);
    engine::Application::Advance(0.2);
    EXPECT_EQ(l.ScrollView()->GetMovementType(), engine::ScrollRect::MovementType::Elastic);
    EXPECT_FLOAT_EQ(l.Content()->LocalPosition().y, 300);

    l.Reload(2, l.itemTemplate, Recorder(2), false);
    engine::Application::RunFrames(1);
    l.ScrollToNextItem();  // too short: nothing
    engine::Application::Advance(0.3);
    EXPECT_EQ(l.Content()->LocalPosition().y, 0);

    l.SetTouchEnabled(false);
    engine::Application::RunFrames(1);
    EXPECT_FALSE(l.ScrollView()->Vertical());
    l.SetTouchEnabled(true);
    engine::Application::RunFrames(1);
    EXPECT_TRUE(l.ScrollView()->Vertical());
    EXPECT_FALSE(l.ScrollView()->Horizontal());
}

// The clamp after a scroll by code belongs to one showing: a hide undoes it, and a hidden list is
// not clamped at all, so no later showing starts without its overscroll.
TEST_F(ListViewTest, AScrollClampNeverOutlivesTheShowing) {
    TestList& l = MakeList(500, 100);
    l.Reload(20, l.itemTemplate, Recorder(20), false);
    l.Show({});
    l.ScrollToItem(5, 0, 0, false);
    EXPECT_EQ(l.ScrollView()->GetMovementType(), engine::ScrollRect::MovementType::Clamped);
    l.Hide(true);
    EXPECT_EQ(l.ScrollView()->GetMovementType(), engine::ScrollRect::MovementType::Elastic);
    l.ScrollToItem(6, 0, 0, false);  // hidden: scrolled, not clamped
    EXPECT_EQ(l.ScrollView()->GetMovementType(), engine::ScrollRect::MovementType::Elastic);
    l.Show({});
    l.ScrollView()->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    engine::Application::Advance(0.3);
    EXPECT_EQ(l.ScrollView()->GetMovementType(), engine::ScrollRect::MovementType::Unrestricted)
        << "the earlier showing's restore never runs";

    // Touch settings hold across a hide: they wait for the scroll view, not for a showing.
    l.SetTouchEnabled(false);
    l.Hide(true);
    engine::Application::RunFrames(1);
    EXPECT_FALSE(l.ScrollView()->Vertical());
}

TEST_F(ListViewTest, FailuresAreLoggedAndLeaveNoRows) {
    BaseLibTest::LogCapture log;
    list = std::make_unique<TestList>();
    list->SetDisplayObject(MakeLayout(500, 100, false));
    list->Reload(5, list->itemTemplate, Recorder(5), false);
    EXPECT_TRUE(list->ItemLIst().empty());
    EXPECT_EQ(log.CountContaining("the scroll view component"), 1);

    // A fill that throws is logged; its row is transparent, the others are filled.
    TestList& l = MakeList(500, 100);
    l.Reload(3, l.itemTemplate, [](ListItemBase& item) -> bool {
        if (item.Index() == 1) throw std::runtime_error("bad row");
        return item.Index() < 3;
    }, false);
    ASSERT_EQ(l.ItemLIst().size(), 7u);
    EXPECT_EQ(Alpha(*l.ItemLIst()[0]), 1);
    EXPECT_EQ(Alpha(*l.ItemLIst()[1]), 0);
    EXPECT_EQ(log.CountContaining("bad row"), 1);

    l.Dispose();
    EXPECT_TRUE(l.ItemLIst().empty());
}

}  // namespace
