/*
 * Feeds pointer input to a scrolling list and checks when the drag detector attached to it reports
 * a drag. The fixture puts the ScrollRect and the detector on one object with content taller than
 * the list, and logs both callbacks together with the state they see. After feeding raw pointer
 * input, a test runs a frame before it checks the result.
 */
#include "BaseLib/UI/DragDetector.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UIRootFixture.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/ScrollRect.h"

namespace {

using BaseLib::DragDetector;
using engine::Vector2;

// Must match the names of the elements SetUp builds, since SetUp dereferences the result of the
// lookup.
constexpr const char* kList = "UIRoot/UICanvas/TopRoot/List";

class DragDetectorTest : public baselibui::UIRootFixture {
public:
    void SetUp() override {
        UIRootFixture::SetUp();
        Uncover();
        auto* list = Element("List", TopRoot(), {0, 0}, {600, 800});
        auto* content = Element("Content", list, {0, 0}, {600, 2000}, false);
        auto* scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        detector = list->gameObject()->AddComponent<DragDetector>();
        // Logging IsDragging inside the callbacks pins the order: the flag is already set when
        // OnDragBegin runs and already cleared when OnDragEnd runs.
        detector->OnDragBegin = [this] { seen.push_back("begin:" + std::to_string(detector->IsDragging())); };
        detector->OnDragEnd = [this] { seen.push_back("end:" + std::to_string(detector->IsDragging())); };
        driver.RunFrames(1);
        centre = *driver.ScreenPoint(kList);
    }
    engine::UITestDriver driver;
    DragDetector* detector = nullptr;
    Vector2 centre;
    std::vector<std::string> seen;
};

TEST_F(DragDetectorTest, IsDraggingFromTheBeginDragToTheEndDrag) {
    // One step is half the threshold and starts nothing; four steps are twice the threshold and
    // start the drag.
    const float step = engine::EventSystem::kDefaultDragThreshold / 2.0f;
    engine::Input::FeedPointerDown(0, centre);
    driver.RunFrames(1);
    engine::Input::FeedPointerMove(0, centre + Vector2{0, step});
    driver.RunFrames(1);
    EXPECT_FALSE(detector->IsDragging());  // still within the event system's threshold
    EXPECT_TRUE(seen.empty());
    engine::Input::FeedPointerMove(0, centre + Vector2{0, 4 * step});
    driver.RunFrames(1);
    EXPECT_TRUE(detector->IsDragging());
    for (int i = 0; i < 5; ++i) {
        engine::Input::FeedPointerMove(0, centre + Vector2{0, (5.0f + i) * step});
        driver.RunFrames(1);
    }
    EXPECT_TRUE(detector->IsDragging());
    engine::Input::FeedPointerUp(0, centre + Vector2{0, 10 * step});
    driver.RunFrames(1);
    EXPECT_FALSE(detector->IsDragging());
    EXPECT_EQ(seen, (std::vector<std::string>{"begin:1", "end:0"}));
}

TEST_F(DragDetectorTest, ATapIsNoDragAndCopiesStartIdle) {
    driver.Tap(centre);
    EXPECT_FALSE(detector->IsDragging());
    EXPECT_TRUE(seen.empty());

    // The final false leaves the pointer down, so the copy is made in the middle of a drag. It
    // must take over neither that state nor the OnDragBegin callback, which points at this
    // fixture.
    driver.Drag(centre, centre + Vector2{0, 200}, 5, false);
    ASSERT_TRUE(detector->IsDragging());
    engine::GameObject* copy = engine::Instantiate(detector->gameObject());
    auto* copied = copy->GetComponent<DragDetector>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsDragging());
    EXPECT_FALSE(copied->OnDragBegin);
    driver.Release(centre + Vector2{0, 200});
    EXPECT_FALSE(detector->IsDragging());
}

}  // namespace
