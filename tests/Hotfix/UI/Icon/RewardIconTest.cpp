// The reward icon: made at once, filled with the picture and the plain count, unknown items change
// nothing, and the decoration and count switches.
#include "Hotfix/UI/Icon/RewardIcon.h"

#include <gtest/gtest.h>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "Hotfix/UI/support/ScreensFixture.h"

namespace {

using namespace Hotfix;

class RewardIconTest : public screenstest::ScreensFixture {
protected:
    // Paths are given relative to the icon's root and turned into full driver paths here.
    std::string Child(const RewardIcon& icon, const char* child) const { return PathIn(icon, child); }
};

TEST_F(RewardIconTest, AddIconShowsThePictureAndThePlainCountAndUnknownItemsChangeNothing) {
    // The atlas is loaded first because the picture is checked right after AddIcon, with no frame
    // in between.
    engine::Fire(BaseLib::SpriteAtlasMgr::Instance().LoadSprite("Icon", ""));
    Frames(2);
    auto* parent = static_cast<engine::RectTransform*>(TopRoot());
    auto icon = RewardIcon::AddIcon(parent, 2, 1200);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsShow());
    EXPECT_EQ(icon->RootRect()->Parent(), parent);
    EXPECT_EQ(driver.Text(Child(*icon, "content/canvas/num")), "1200");
    EXPECT_EQ(driver.SpriteName(Child(*icon, "content/canvas/icon")), "Icon/icon_item_2");
    EXPECT_EQ(icon->ContentTransform(), icon->FindRect("content"));

    // Unlike the item icon, an unknown id leaves the count alone too: the text stays "1200" and
    // does not become "5".
    icon->Show(engine::MakeArgs(int32_t{777}, int32_t{5}));
    EXPECT_EQ(driver.Text(Child(*icon, "content/canvas/num")), "1200");
    EXPECT_EQ(driver.SpriteName(Child(*icon, "content/canvas/icon")), "Icon/icon_item_2");

    // The number is written as it is, with its sign and without an x or separators.
    icon->SetNum(-12345);
    EXPECT_EQ(driver.Text(Child(*icon, "content/canvas/num")), "-12345");
    icon->SetNumActive(false);
    icon->HideSpine();
    // The count was hidden just before. This refresh must change the picture to item 1 and still
    // leave both the count and the spine hidden.
    icon->Show(engine::MakeArgs(int32_t{1}, int32_t{3}));
    EXPECT_FALSE(driver.IsShown(Child(*icon, "content/canvas/num"))) << "a refresh leaves the count's visibility alone";
    EXPECT_FALSE(driver.IsShown(Child(*icon, "content/spine")));
    EXPECT_EQ(driver.SpriteName(Child(*icon, "content/canvas/icon")), "Icon/icon_item_1");

    // Create alone neither parents nor shows.
    auto loose = RewardIcon::Create();
    // The count starts no layout checks here: a loose icon exists but stays hidden until a caller
    // shows it.
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->IsShow());
}

}  // namespace
