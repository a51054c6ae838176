// The home window: its tabs open by the top level (a locked tap only tips), the first switch after
// entering the home stage is silent, the dividers beside the shown tab hide, red dots follow the
// item changes that concern them, and pages that finish loading after the window hid show nothing.
#include <gtest/gtest.h>

#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Home/HomeFixture.h"
#include "HotfixFramework/Event/EventSupport.h"
#include "engine/Audio/AudioLog.h"

namespace {

using namespace Hotfix;
using Tab = HomeWindow::ViewType;

class HomeWindowTest : public hometest::HomeFixture {};

TEST_F(HomeWindowTest, TabsOpenByTopLevel) {
    struct Case {
        int top;
        bool shop, hero, card, role;
    };
    const Case cases[] = {
        {1, false, false, false, false}, {2, false, true, false, false}, {4, true, true, false, false},
        {7, true, true, true, false},    {9, true, true, true, false},   {10, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("top level " + std::to_string(c.top));
        EXPECT_EQ(HomeWindow::IsUnlocked(Tab::Shop, c.top), c.shop);
        EXPECT_EQ(HomeWindow::IsUnlocked(Tab::Menu2, c.top), c.hero);
        EXPECT_TRUE(HomeWindow::IsUnlocked(Tab::Main, c.top));
        EXPECT_EQ(HomeWindow::IsUnlocked(Tab::Menu4, c.top), c.card);
        EXPECT_EQ(HomeWindow::IsUnlocked(Tab::Menu5, c.top), c.role);
    }
}

TEST_F(HomeWindowTest, ALockedTabShowsItsTipAndKeepsThePage) {
    OpenHome(1);
    EXPECT_TRUE(Shown(TabPath(Tab::Menu2) + "/lock"));
    EXPECT_FALSE(Shown(TabPath(Tab::Menu2) + "/unlock"));
    for (Tab tab : {Tab::Menu2, Tab::Shop, Tab::Menu4, Tab::Menu5}) Tap(TabPath(tab));
    Frames(2);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Clear 1-1 to Unlock Tower", "Clear 1-3 to Unlock Shop",
                                                "Clear 1-6 to Unlock Pets", "Clear 1-9 to Unlock Hero"}));
    EXPECT_EQ(Home()->CurrentType(), Tab::Main);
    EXPECT_TRUE(Main()->IsShow());
}

TEST_F(HomeWindowTest, TheFirstSwitchIsSilentLaterOnesSoundAndTheDividersBesideTheShownTabHide) {
    SoundManager::SetSoundVolRows([] { return std::vector<SoundVolRow>{{1, HomeWindow::kTabSound, 1, 0, 0, ""}}; });
    SoundManager::Instance().MainTagSound = false;  // as the home stage's entry leaves it
    engine::AudioLog::Clear();
    OpenHome(10);
    auto tabSounds = [] {
        int n = 0;
        for (const auto& e : engine::AudioLog::Entries())
            n += e.action == engine::AudioLog::Action::Play && e.clip.find("ui_main_tag") != std::string::npos;
        return n;
    };
    EXPECT_EQ(tabSounds(), 0) << "the forced switch of the first showing is silent";
    // The main tab (index 2) hides the dividers of the second and third tabs.
    const bool mainDividers[] = {true, false, false, true};
    const Tab withDivider[] = {Tab::Shop, Tab::Menu2, Tab::Main, Tab::Menu4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(TabPath(withDivider[i]) + "/division"), mainDividers[i]) << i;
    Tap(TabPath(Tab::Main));  // the tab shown: nothing
    Frames(2);
    EXPECT_EQ(tabSounds(), 0);
    Tap(TabPath(Tab::Shop));
    Frames(2);
    EXPECT_EQ(tabSounds(), 1);
    EXPECT_EQ(Home()->CurrentType(), Tab::Shop);
    EXPECT_FALSE(Main()->IsShow());
    EXPECT_TRUE(Home()->Page(Tab::Shop)->IsShow());
    EXPECT_FALSE(Shown(TabPath(Tab::Shop) + "/division"));
    EXPECT_TRUE(Shown(TabPath(Tab::Menu2) + "/division"));
    // Back from a battle: the tab shown before, refreshed.
    WindowManager::Instance().CloseWindow(HomeWindow::kWindowId);
    engine::Fire(WindowManager::Instance().OpenWindow(HomeWindow::kWindowId, {}));
    Frames(3);
    EXPECT_TRUE(Home()->Page(Tab::Shop)->IsShow());
    EXPECT_TRUE(Bar()->IsShow());
}

TEST_F(HomeWindowTest, TicketsUpdateTheCardDotAtOnce) {
    OpenHome(10);
    const std::string cardDot = TabPath(Tab::Menu4) + "/unlock/cardRed1";
    ASSERT_FALSE(CardModel::Instance().GetCardRed()) << "the fixture's record has nothing to draw or level";
    EXPECT_FALSE(Shown(cardDot));
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::Gm, 3, 500, true);
    ASSERT_TRUE(CardModel::Instance().GetCardRed()) << "500 tickets draw cards";
    EXPECT_TRUE(Shown(cardDot));
}

TEST_F(HomeWindowTest, PagesThatFinishLoadingAfterTheWindowHidShowNothing) {
    Start(Record(3));
    const size_t listenersBefore = EventSupport::LiveListenerCount();
    loader->Hold("UI/Role/RoleView.prefab");
    engine::Fire(WindowManager::Instance().OpenWindow(HomeWindow::kWindowId, {}));
    Advance(0.5);
    ASSERT_NE(Home(), nullptr);
    EXPECT_FALSE(Home()->PagesLoaded());
    WindowManager::Instance().CloseWindow(HomeWindow::kWindowId);
    loader->Release("UI/Role/RoleView.prefab");
    Advance(0.5);
    EXPECT_TRUE(Home()->PagesLoaded());
    EXPECT_FALSE(Main()->IsShow());
    EXPECT_FALSE(Bar()->IsShow());
    EXPECT_EQ(EventSupport::LiveListenerCount(), listenersBefore) << "a hidden window's pages observe nothing";
    // The next showing shows the main page.
    engine::Fire(WindowManager::Instance().OpenWindow(HomeWindow::kWindowId, {}));
    Frames(3);
    EXPECT_TRUE(Main()->IsShow());
}

}  // namespace
