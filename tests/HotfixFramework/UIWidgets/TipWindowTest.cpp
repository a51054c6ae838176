/*
 * Adds tips through the window's static calls, lets the frame loop run, and reads back what the
 * objects under "SafeArea/items" show. The window manager owns the single window, so the tests
 * look it up by id instead of keeping it. A call to add a tip only takes effect on screen after
 * some frames, which is why frames run before each first look at a new tip. The scenarios cover
 * reuse of finished tips, tips queued during loading, and layering beside another window.
 */
#include "HotfixFramework/UIWidgets/TipWindow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HotfixFramework/support/ShellFixture.h"
#include "engine/UI/TextGraphic.h"

namespace {

using Hotfix::TipWindow;
using Hotfix::WindowLayer;

// Stands in for the advertisement-wait window: a Tip-layer window that does not stack.
class WaitWindow : public Hotfix::UIWindowBase {
public:
    WaitWindow() : UIWindowBase("Common/AdsWaitWindow") {}
    uint32_t WindowId() const override { return 8; }
    WindowLayer Layer() const override { return WindowLayer::Tip; }
    bool Stack() const override { return false; }

protected:
    void ParseComponent() override {}
};

class TipWindowTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Windows().RegisterWindow(TipWindow::kWindowId, std::make_unique<TipWindow>());
    }
    // Looks the window up anew on each call. Shown() goes on to its display object, so it can be
    // used only once the layout has loaded.
    static TipWindow* Window() { return Hotfix::WindowManager::Instance().GetWindow<TipWindow>(TipWindow::kWindowId); }
    // The texts of the tips on screen, in the order their objects were made.
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        engine::Transform* items = Window()->DisplayObject()->transform()->Find("SafeArea/items");
        for (int i = 1; i < items->ChildCount(); ++i) {  // child 0 is the template
            engine::GameObject* tip = items->GetChild(i)->gameObject();
            // Finished tips stay as inactive children waiting for reuse, so inactive ones must be
            // skipped.
            if (tip->ActiveSelf()) out.push_back(tip->transform()->Find("TitleText")->gameObject()->GetComponent<engine::TextGraphic>()->GetText());
        }
        return out;
    }
};

TEST_F(TipWindowTest, TipsRiseSideBySideAndFinishedOnesAreReused) {
    TipWindow::AddTips("first");
    engine::Application::Advance(0.5);
    TipWindow::AddTips("second");
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(Window()->Find("SafeArea/items/TipItem")->ActiveSelf());  // the template is never shown
    engine::Transform* first = Window()->DisplayObject()->transform()->Find("SafeArea/items")->GetChild(1);
    EXPECT_GT(first->LocalPosition().y, 100.0f);  // rising

    // The first tip is now a little over 2.1 s old (0.5 + 1.6) and the second a little over 1.6 s,
    // so a tip's life must end between the two.
    engine::Application::Advance(1.6);  // the first has finished, the second not yet
    EXPECT_EQ(Shown(), (std::vector<std::string>{"second"}));
    EXPECT_EQ(Window()->CachedCount(), 1u);
    TipWindow::AddTips("third");
    Frames(2);
    EXPECT_EQ(Window()->TipObjectCount(), 2u);  // the first one's object came back
    // "third" comes first because it took over the first tip's object, which kept its place as
    // child 1.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"third", "second"}));
    engine::Application::Advance(2.5);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Window()->CachedCount(), 2u);
}

TEST_F(TipWindowTest, TipsAskedForDuringTheFirstLoadAreAllShownInOrder) {
    // The hold must come before the first tip, since that tip starts the load.
    loader->Hold("UI/System/TipWindow.prefab");
    for (const char* t : {"one", "two", "three"}) TipWindow::AddTips(t);
    Frames(3);
    EXPECT_EQ(TipWindow::WaitingCount(), 3u);
    loader->Release("UI/System/TipWindow.prefab");
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(TipWindow::WaitingCount(), 0u);
}

TEST_F(TipWindowTest, ATipOverTheWaitWindowAndAMissingText) {
    Hotfix::WindowManager& wm = Hotfix::WindowManager::Instance();
    wm.RegisterWindow(8, std::make_unique<WaitWindow>());
    engine::Fire(wm.OpenWindow(8, {}));
    Frames(2);
    TipWindow::AddTips(424242);  // no such language row
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"424242缺失"}));
    EXPECT_EQ(wm.CurrentWindow(WindowLayer::Tip), Window());
    EXPECT_TRUE(wm.GetWindow(8)->DisplayObject()->ActiveInHierarchy());  // stays visible beside it
    engine::Transform* tip = Window()->DisplayObject()->transform();
    // A later sibling is drawn over an earlier one, so the tip covers the wait window.
    EXPECT_GT(tip->GetSiblingIndex(), wm.GetWindow(8)->DisplayObject()->transform()->GetSiblingIndex());
}

}  // namespace
