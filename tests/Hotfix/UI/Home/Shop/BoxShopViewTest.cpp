// The box shop on a settable server clock: the advertisement draws and their countdowns (the
// silver hour, the gold server day), paid draws for a key or the gem price, refusals that spend and
// draw nothing, and advertisement draws that cannot be taken twice.
#include <gtest/gtest.h>

#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/UI/Home/Shop/BoxShopView.h"
#include "Hotfix/UI/Home/Shop/GoldShopBox.h"
#include "Hotfix/UI/Home/Shop/SliverShopBox.h"
#include "Hotfix/UI/Home/ShopScreensFixture.h"

namespace {

using namespace Hotfix;
using shoptest::ShopScreensFixture;

constexpr int64_t kDayMs = 86400000;
constexpr int64_t kHourMs = 3600000;

class BoxShopViewTest : public ShopScreensFixture {
protected:
    SliverShopBox& Silver() { return *page->Boxes()->Sliver(); }
    GoldShopBox& Gold() { return *page->Boxes()->Gold(); }
    static bool FreeButtons(const ShopBox& box) {
        return Shown(box, "btnFree") && Shown(box, "btnSmall") && !Shown(box, "btnBig");
    }
    engine::Color Colour(const ShopBox& box, const std::string& path) {
        return box.Find<engine::TextGraphic>(path)->GetColor();
    }
};

TEST_F(BoxShopViewTest, TheAdvertisementDrawsComeBackAfterTheHourAndOnTheNextServerDay) {
    // 23:00 of server day 19000 in UTC+8.
    SetServerUtc(19000 * kDayMs + 15 * kHourMs);
    StartShop();
    OpenPage();
    EXPECT_TRUE(FreeButtons(Silver()));
    EXPECT_TRUE(FreeButtons(Gold()));
    EXPECT_EQ(Text(Silver(), "freeTime"), "");
    EXPECT_EQ(Text(Gold(), "freeTime"), "");

    const int32_t gold = Count(ItemID::Gold);
    TapIn(Silver(), "btnFree");
    AdsDone();
    EXPECT_EQ(Count(ItemID::Gold), gold + 100) << "the silver pack opened";
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.back().type, RewardType::SliverBox);
    EXPECT_EQ(analytics->Named("equip_smallbox").back().Text("method"), "ad");
    EXPECT_FALSE(Shown(Silver(), "btnFree"));
    EXPECT_TRUE(Shown(Silver(), "btnBig"));
    Advance(1.1);
    EXPECT_EQ(Text(Silver(), "freeTime").rfind("Free in: 59:5", 0), 0u) << Text(Silver(), "freeTime");

    TapIn(Gold(), "btnFree");
    AdsDone();
    EXPECT_EQ(analytics->Named("equip_bigbox").back().Text("method"), "ad");
    EXPECT_EQ(rewards.back().type, RewardType::GoldBox);
    EXPECT_TRUE(Shown(Gold(), "btnBig"));
    Advance(1.1);
    EXPECT_EQ(Text(Gold(), "freeTime").rfind("免费倒计时: 59:5", 0), 0u) << Text(Gold(), "freeTime");

    // The hour passes on the page: the silver buttons turn on the tick that sees it; the gold one
    // waits for the next server day, which comes at the same time (midnight of UTC+8).
    Advance(3600);
    EXPECT_TRUE(FreeButtons(Silver()));
    EXPECT_EQ(Text(Silver(), "freeTime"), "");
    EXPECT_TRUE(FreeButtons(Gold()));
    EXPECT_EQ(Text(Gold(), "freeTime"), "");
}

TEST_F(BoxShopViewTest, APaidDrawSpendsAKeyFirstThenTheGemPriceAndARefusalSpendsNothing) {
    StartShop();
    ItemModel& items = ItemModel::Instance();
    items.GetItem(ItemID::SliverBoxKey).Num = 3;
    OpenPage();
    // Three keys: both buttons show the key and the count, with the red dots.
    EXPECT_EQ(Text(Silver(), "btnSmall/smallValue"), "3");
    EXPECT_EQ(Text(Silver(), "btnBig/bigValue"), "3");
    EXPECT_EQ(Sprite(Silver(), "btnSmall/smallIcon"), "Icon/UI_sc_key1");
    EXPECT_TRUE(Shown(Silver(), "btnSmall/smallRed"));
    TapIn(Silver(), "btnSmall");
    Frames(2);
    EXPECT_EQ(Count(ItemID::SliverBoxKey), 2);
    EXPECT_EQ(analytics->Named("equip_smallbox").back().Text("method"), "key");
    EXPECT_EQ(Text(Silver(), "btnSmall/smallValue"), "2");

    // No gold key and 50 gems against 300: the price is red, the tap is refused and spends nothing.
    EXPECT_EQ(Text(Gold(), "btnSmall/smallValue"), "300");
    EXPECT_EQ(Sprite(Gold(), "btnSmall/smallIcon"), "Icon/UI_icon_zanshi");
    EXPECT_FALSE(Shown(Gold(), "btnSmall/smallRed"));
    EXPECT_EQ(Colour(Gold(), "btnSmall/smallValue"), (engine::Color{1, 0, 0, 1}));
    const size_t shown = rewards.size();
    TapIn(Gold(), "btnSmall");
    Frames(2);
    EXPECT_EQ(Tips().back(), "Not enough Gems");
    EXPECT_EQ(Count(ItemID::Diamond), 50);
    EXPECT_EQ(rewards.size(), shown);
    EXPECT_TRUE(analytics->Named("equip_bigbox").empty());

    // Exactly the price: white, and the draw spends it all (every item change redraws the box).
    items.AddItem(ItemModel::ItemPlacement::Gm, ItemID::Diamond, 250, true);
    Frames(2);
    EXPECT_EQ(Colour(Gold(), "btnSmall/smallValue"), (engine::Color{1, 1, 1, 1}));
    TapIn(Gold(), "btnSmall");
    Frames(2);
    EXPECT_EQ(Count(ItemID::Diamond), 20) << "300 spent, the gold pack's 20 gems gained";
    EXPECT_EQ(analytics->Named("equip_bigbox").back().Text("method"), "diamond");
    EXPECT_EQ(rewards.back().type, RewardType::GoldBox);
}

TEST_F(BoxShopViewTest, AnAdvertisementDrawTakenWhileItsAdvertisementPlaysIsNotGivenTwice) {
    StartShop();
    OpenPage();
    const int32_t gold = Count(ItemID::Gold);
    const int32_t gems = Count(ItemID::Diamond);
    // Each box's draw is taken elsewhere (another request, another screen) while the advertisement plays.
    ads->SetLatencyMs(500);  // the advertisement takes its time
    TapIn(Silver(), "btnFree");
    ASSERT_EQ(AdsModel::Instance().WaitingCount(), 1u);
    ShopRecord().boxShop.sliverFreeTime = HttpManager::Instance().GetServerTime() + ShopModel::SliverBoxWaitMs;
    AdsDone();
    Advance(1);  // the next advertisement loads
    TapIn(Gold(), "btnFree");
    ASSERT_EQ(AdsModel::Instance().WaitingCount(), 1u);
    ShopRecord().boxShop.goldFreeDay = Today();
    AdsDone();
    EXPECT_EQ(Count(ItemID::Gold), gold);
    EXPECT_EQ(Count(ItemID::Diamond), gems);
    EXPECT_TRUE(analytics->Named("equip_smallbox").empty());
    EXPECT_TRUE(analytics->Named("equip_bigbox").empty());
    EXPECT_TRUE(Shown(Silver(), "btnBig")) << "the buttons follow the record";
    EXPECT_TRUE(Shown(Gold(), "btnBig"));
    EXPECT_EQ(ads->ShowCount(BaseLib::AdFormat::Rewarded), 2) << "both advertisements were watched";

    // Constants without the box prices: a gem draw is refused rather than given away.
    ASSERT_TRUE(configrows::LoadGlobal({{"InitialItem", "1,500|2,50"}, {"SmallBoxCost", "0"}}));
    EXPECT_FALSE(Silver().Draw());
    EXPECT_EQ(Count(ItemID::Diamond), gems);
    EXPECT_TRUE(analytics->Named("equip_smallbox").empty());
}

}  // namespace
