// The energy purchase dialog: the gem way walks the day's price list to its end, a shortfall buys
// nothing, and a way at its daily limit only tips.
#include <gtest/gtest.h>

#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Home/HomeFixture.h"
#include "Hotfix/UI/Home/Main/AddPowerDialog.h"

namespace {

using namespace Hotfix;

// Checks the purchase dialog from the outside: a test seeds the record and the item balance,
// launches the dialog, taps a button by its scene path and then compares labels, button material,
// tips and item counts. Balances and tables are changed before the launch, so that the dialog's
// first fill already reads them. Both items and the purchase counter are read back from the
// models, which shows what a tap really spent and granted.
class AddPowerDialogTest : public hometest::HomeFixture {
protected:
    // Half a second runs before the return, so callers read the dialog after its opening and not
    // during it.
    std::shared_ptr<AddPowerDialog> Launch() {
        auto dialog = std::make_shared<AddPowerDialog>();
        AlertDialogView::Launch(dialog, {});
        Advance(0.5);
        return dialog;
    }
    std::string At(const AddPowerDialog& d, const char* child) const { return Text(PathIn(d, child)); }
    static int32_t Num(int32_t id) { return ItemModel::Instance().GetItemNum(id); }
};

TEST_F(AddPowerDialogTest, TheGemWayWalksTheDaysPricesToTheirEnd) {
    Start(Record(1));
    // The three prices add up to 60, so 40 gems are left when the list ends.
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::Gm, 2, 50, true);  // 100 gems
    auto dialog = Launch();
    const std::string buy = PathIn(*dialog, "SafeArea/Content/diamonds/btnDiamondPower");
    const std::string price = "SafeArea/Content/diamonds/btnDiamondPower/diamondPrice";
    EXPECT_EQ(At(*dialog, price.c_str()), "10");
    const int32_t prices[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        // Both balances are read anew in each round, so every purchase is checked as its own
        // difference: 100 to 90, 90 to 70, 70 to 40.
        const int32_t gems = Num(2), energy = Num(AddPowerDialog::kPowerItem);
        Tap(buy);
        Frames(2);
        EXPECT_EQ(Num(2), gems - prices[i]) << i;
        EXPECT_EQ(Num(AddPowerDialog::kPowerItem), energy + AddPowerDialog::kDiamondPower) << i;
    }
    EXPECT_EQ(At(*dialog, price.c_str()), AddPowerDialog::kSoldOut);
    EXPECT_EQ(At(*dialog, "SafeArea/Content/diamonds/diamondTimes"), "剩余次数: 0");
    EXPECT_EQ(driver.MaterialName(buy).value_or(""), "Gray");
    // The 40 gems left would still pay the last price of 30, so an unchanged balance here comes
    // from the daily limit and not from a shortage.
    const int32_t gems = Num(2);
    Tap(buy);
    Frames(2);
    EXPECT_EQ(Num(2), gems);
    EXPECT_EQ(Tips().back(), AddPowerDialog::kTomorrowTip);
    // The refused fourth tap is not counted either.
    EXPECT_EQ(LocalDataManager::Instance().UserData->powerData.diamondTimes, 3);
}

TEST_F(AddPowerDialogTest, TooFewGemsBuyNothing) {
    Start(Record(1));
    // 50 less 45 leaves 5 gems, below the first price of 10.
    ItemModel::Instance().UseItem(ItemModel::ItemPlacement::Gm, 2, 45, true);  // 5 gems
    auto dialog = Launch();
    Tap(PathIn(*dialog, "SafeArea/Content/diamonds/btnDiamondPower"));
    Frames(2);
    // The whole list is compared, so a second tip would fail as well.
    EXPECT_EQ(Tips(), std::vector<std::string>{AddPowerDialog::kNoGemsTip});
    EXPECT_EQ(Num(2), 5);
    EXPECT_EQ(Num(AddPowerDialog::kPowerItem), 0);
    EXPECT_EQ(LocalDataManager::Instance().UserData->powerData.diamondTimes, 0);
    // The green channel tells red from white: it is 0 in red and 1 in white.
    EXPECT_EQ(driver.GetColor(PathIn(*dialog, "SafeArea/Content/diamonds/btnDiamondPower/diamondPrice"))->g, 0.0f) << "a red price";
}

TEST_F(AddPowerDialogTest, WithoutAdvertisementPurchasesTheWayIsGreyAndTips) {
    // This has to be loaded before the launch, because the button's first state depends on it.
    ASSERT_TRUE(configrows::LoadGlobal({{"InitialItem", "1,500|2,50"}, {"PowerAds", "0"}, {"PowerDiamonds", "10"}}));
    Start(Record(1));
    auto dialog = Launch();
    const std::string ads = PathIn(*dialog, "SafeArea/Content/ads/btnAdsPower");
    EXPECT_EQ(driver.MaterialName(ads).value_or(""), "Gray");
    // The grey is only a look: the button still takes the tap and answers with the tip.
    Tap(ads);
    Frames(2);
    EXPECT_EQ(Tips(), std::vector<std::string>{AddPowerDialog::kTomorrowTip});
    EXPECT_EQ(Num(AddPowerDialog::kPowerItem), 0);
}

}  // namespace
