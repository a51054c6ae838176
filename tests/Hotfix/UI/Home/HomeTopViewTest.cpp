// The home top bar: counters count up to a grant and write a spend at once, flights land on the
// counters' icons and stop with the bar, a flight raised while the bar was hidden lands on its
// next show, and the bar can be drawn above the dialogs.
#include <gtest/gtest.h>

#include <cmath>

#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/UI/Home/HomeFixture.h"
#include "Hotfix/UI/Icon/ItemFly.h"
#include "Hotfix/Utils/TransformUtility.h"
#include "engine/Core/RectTransform.h"

namespace {

using namespace Hotfix;

class HomeTopViewTest : public hometest::HomeFixture {
protected:
    static ItemModel& Items() { return ItemModel::Instance(); }
    std::string Gold() const { return Text(HomePath("SafeArea/top/HomeTopView/gold/gold_num")); }
    static engine::RectTransform* BarRect() { return Bar()->RootRect(); }
    // The copies' local points under the bar.
    static std::vector<engine::Vector3> Copies() {
        std::vector<engine::Vector3> out;
        for (int i = 0; i < BarRect()->ChildCount(); ++i) {
            engine::GameObject* c = BarRect()->GetChild(i)->gameObject();
            if (c->Name() == ItemFly::kCopyName && !c->IsBeingDestroyed()) out.push_back(c->transform()->LocalPosition());
        }
        return out;
    }
};

TEST_F(HomeTopViewTest, CountersCountUpToAGrantAndWriteASpendAtOnce) {
    OpenHome(1);
    EXPECT_EQ(Gold(), "500");
    Items().AddItem(ItemModel::ItemPlacement::Gm, 1, 1500, true);
    Advance(0.2);
    EXPECT_NE(Gold(), UIUtils::NormalizeInteger(2000)) << "still counting";
    Advance(0.4);
    EXPECT_EQ(Gold(), UIUtils::NormalizeInteger(2000));
    Items().UseItem(ItemModel::ItemPlacement::Gm, 1, 800, true);
    EXPECT_EQ(Gold(), "1200") << "a spend is written at once, in plain digits";
    Items().AddItem(ItemModel::ItemPlacement::Gm, 4, 5, true);
    Advance(0.5);
    EXPECT_EQ(Gold(), "1200");
}

TEST_F(HomeTopViewTest, FlightsLandOnTheCountersIconsAndStopWithTheBar) {
    OpenHome(1);
    // The target, taken back to the screen, is where the player sees the gem icon.
    const engine::Vector2 target = ItemFly::GetFlyIconPosition(BarRect(), 2);
    const engine::Vector3 world = BarRect()->TransformPoint({target.x, target.y, 0});
    const engine::Vector2 seen = TransformUtility::UGUIWorldToScreenPoint(world);
    const engine::Vector2 icon = driver.ScreenPoint(HomePath("SafeArea/top/HomeTopView/diamond/diamond_icon")).value();
    EXPECT_NEAR(seen.x, icon.x, 1.0f);
    EXPECT_NEAR(seen.y, icon.y, 1.0f);

    Items().DispatchFly({ItemData(2, 20), ItemData(2, 5), ItemData(9999, 1)});
    Frames(2);
    const size_t copies = Copies().size();
    EXPECT_GE(copies, 6u);
    EXPECT_LE(copies, 8u) << "one burst for the gems, none for the second entry or an unknown id";
    // The first copy to fly has landed while the last still flies.
    Advance(ItemFly::kBurstTime + ItemFly::kPathTime + 0.1);
    bool landed = false;
    for (const engine::Vector3& p : Copies()) landed |= std::fabs(p.x - target.x) < 1 && std::fabs(p.y - target.y) < 1;
    EXPECT_TRUE(landed);
    // Closed mid-flight: the copies go at once.
    WindowManager::Instance().CloseWindow(HomeWindow::kWindowId);
    Frames(2);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(HomeTopViewTest, AFlightRaisedWhileTheBarWasHiddenLandsOnItsNextShow) {
    OpenHome(1);
    WindowManager::Instance().CloseWindow(HomeWindow::kWindowId);
    Frames(2);
    // An end-of-battle dialog raises its flight 1 s after it hid, before the home window is back.
    Items().DispatchFly({ItemData(1, 100)});
    Advance(2);
    engine::Fire(WindowManager::Instance().OpenWindow(HomeWindow::kWindowId, {}));
    Frames(3);
    EXPECT_GE(Copies().size(), 6u);
    Advance(2);
    EXPECT_TRUE(Copies().empty()) << "landed and gone";
    EXPECT_TRUE(Items().TakeWaitingFlights().empty());
}

TEST_F(HomeTopViewTest, TheBarCanBeDrawnAboveTheDialogs) {
    OpenHome(1);
    const std::string bar = HomePath("SafeArea/top/HomeTopView");
    Bar()->SetTopLayer(true);
    EXPECT_EQ(driver.SortingOrder(bar), HomeTopView::kTopOrder);
    Bar()->SetTopLayer(false);
    EXPECT_EQ(driver.SortingOrder(bar), driver.SortingOrder(HomePath("SafeArea/bot"))) << "back in the window's own place";
}

}  // namespace
