// The role tab and its equipment dialogs: the mirrored slots, the numbers and their change marks,
// the bag rows and the better-piece mark, merging, the slot level-up (guarded by the dialog) and
// the comparison with its swap, against the record.
#include <gtest/gtest.h>

#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "engine/UI/TextGraphic.h"
#include "Hotfix/UI/Home/HeroScreensFixture.h"
#include "Hotfix/UI/Home/Role/RoleEquipCompareDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"
#include "Hotfix/UI/Home/Role/RoleView.h"

namespace {

using namespace Hotfix;

// Shows the role page or launches one of its dialogs, then lets time pass so that the opening has
// settled before a test reads texts, colours and animations.
class RoleViewTest : public herotest::HeroScreensFixture {
protected:
    RoleView& Page() {
        RoleView& v = ShowPage<RoleView>();
        Advance(0.3);
        return v;
    }
    std::string P(const UIBaseView& v, const std::string& child) const { return PathIn(v, child); }
    // The local shared pointer ends with this function, so the returned reference lives only as
    // long as the dialog is held elsewhere. Don't use it after the dialog has been closed.
    template <class D>
    D& Launch(engine::Args args) {
        auto d = std::make_shared<D>();
        AlertDialogView::Launch(d, std::move(args));
        Advance(0.5);
        return *d;
    }
};

TEST_F(RoleViewTest, TheFourSlotsAreMirroredAboutTheContainerRowsApart) {
    // The depth of 5 makes the rule visible: odd slots negate x and get depth 0, even slots keep
    // both. Slots 2 and 3 sit 290 lower, so 330 becomes 40.
    const engine::Vector3 first{-370, 330, 5};
    EXPECT_EQ(RoleView::SlotPosition(1, first), engine::Vector3(370, 330, 0));
    EXPECT_EQ(RoleView::SlotPosition(2, first), engine::Vector3(-370, 40, 5));
    EXPECT_EQ(RoleView::SlotPosition(3, first), engine::Vector3(370, 40, 0));
    Start();
    RoleView& v = Page();
    // Asserted rather than expected, because the loop indexes four slots.
    ASSERT_EQ(v.Slots().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.Slots()[static_cast<size_t>(i)]->SlotIdx(), i);
        EXPECT_EQ(v.Slots()[static_cast<size_t>(i)]->DisplayObject()->transform()->LocalPosition(),
                  RoleView::SlotPosition(i, engine::Vector3(-370, 330, 0)));
    }
}

TEST_F(RoleViewTest, NumbersAreSetAtOnceFirstAndALevelUpFloatsItsChange) {
    // Attack is cut to a whole number, not rounded: 12.5 shows as 12.
    EXPECT_EQ(RoleView::AttackOf(12.5f), 12);
    EXPECT_EQ(RoleView::PowerOf(12.5f, 0.3f), 1850);
    EXPECT_EQ(RoleView::ChangeText(2), "+2");
    EXPECT_EQ(RoleView::ChangeText(-12), "-12");
    // Weapon 10011 at level 1: attack 12; helmet 11011: 0.5 more; armour 12011: speed 0.2.
    Start();
    SetItem(31, 5);
    RoleView& v = Page();
    EXPECT_EQ(Text(P(v, "SafeArea/top/info/attack/attackText")), "12");
    // Power is computed from the uncut attack of 12.5, not from the 12 on display.
    EXPECT_EQ(Text(P(v, "SafeArea/top/info/power/powerText")), std::to_string(RoleView::PowerOf(12.5f, 0.2f)));
    // The first fill has no earlier number to compare with, so no change mark appears.
    EXPECT_EQ(Text(P(v, "SafeArea/top/info/attack/attackText/attackTextTips")), "");
    EXPECT_EQ(driver.SkeletonTrack0(P(v, "SafeArea/top/role"))->animation, "idle_2");
    // The level-up goes straight to the model, without a dialog, so the page has to notice the
    // change by itself.
    ASSERT_TRUE(RoleModel::Instance().SlotLevelUp(0, 31, 1));
    Advance(0.3);
    EXPECT_EQ(Text(P(v, "SafeArea/top/info/attack/attackText/attackTextTips")), "+2");
    EXPECT_EQ(*driver.GetColor(P(v, "SafeArea/top/info/attack/attackText/attackTextTips")), (engine::Color{0, 1, 0, 1}));
    // The weapon slot plays its animation once, then the idle loop again (skin 2: 1367 ms).
    EXPECT_EQ(driver.SkeletonTrack0(P(v, "SafeArea/top/role"))->animation, "idle_weapon_2");
    // With the 0.3 seconds above, 1.5 seconds have passed, beyond the 1367 ms of the weapon
    // animation. A shorter wait would still find it playing.
    Advance(1.2);
    EXPECT_EQ(Text(P(v, "SafeArea/top/info/attack/attackText")), "14");
    EXPECT_EQ(Text(P(v, "SafeArea/top/info/attack/attackText/attackTextTips")), "");
    EXPECT_EQ(driver.SkeletonTrack0(P(v, "SafeArea/top/role"))->animation, "idle_2");
    // Another slot plays nothing.
    SetItem(32, 5);
    ASSERT_TRUE(RoleModel::Instance().SlotLevelUp(1, 32, 1));
    Frames(2);
    // Read after two frames, while a slot animation would still be running if one had started.
    EXPECT_EQ(driver.SkeletonTrack0(P(v, "SafeArea/top/role"))->animation, "idle_2");
}

TEST_F(RoleViewTest, TheBagShowsFivePiecesARowAndMarksThePiecesBetterThanTheWorn) {
    struct Case {
        const char* record;
        size_t rows;
        size_t lastRow;
    };
    // Six pieces at five a row need two rows, with one piece in the last. The empty bag has no
    // rows and shows the empty mark instead.
    for (const Case& c : {Case{R"({})", 0, 0}, Case{R"({"RoleData":{"EquipList":[{"CId":10012,"Num":5}]}})", 1, 5},
                          Case{R"({"RoleData":{"EquipList":[{"CId":10012,"Num":5},{"CId":12011,"Num":1}]}})", 2, 1}}) {
        SCOPED_TRACE(c.record);
        Start(c.record);
        RoleView& v = Page();
        RoleEquipListView* list = v.ListView();
        EXPECT_EQ(driver.IsShown(P(*list, "Viewport/empty")), c.rows == 0);
        size_t shown = 0;
        const RoleEquipListItem* last = nullptr;
        // The list may hold row objects beyond those in use, so rows are counted by their index.
        // The last row is also found by index, not by its place in the list.
        for (const auto& row : list->ItemLIst())
            if (row->Index() < static_cast<int32_t>(c.rows)) {
                ++shown;
                if (row->Index() == static_cast<int32_t>(c.rows) - 1) last = dynamic_cast<const RoleEquipListItem*>(row.get());
            }
        EXPECT_EQ(shown, c.rows);
        if (last) {
            EXPECT_EQ(last->Icons().size(), c.lastRow);
            // 10012 (quality 2) beats the worn 10011; 12011 is the worn armour's equal.
            for (const auto& icon : last->Icons())
                EXPECT_EQ(driver.IsShown(P(*icon, "frame/corner")), icon->EquipId() == 10012) << icon->EquipId();
        }
        // Each case needs a fresh record, so the fixture is torn down and set up again by hand.
        // Ending on SetUp leaves a live fixture for the teardown that gtest runs itself.
        pages.clear();
        TearDown();
        SetUp();
    }
}

TEST_F(RoleViewTest, MergingTurnsEveryThreePiecesIntoTheNextAndGreysWhenNothingIsLeft) {
    Start(R"({"RoleData":{"EquipList":[{"CId":10011,"Num":7}]}})");
    RoleView& v = Page();
    EXPECT_TRUE(driver.IsShown(P(v, "SafeArea/bot/menu/btnMerge/mergeRed")));
    Tap(P(v, "SafeArea/bot/menu/btnMerge"));
    Advance(0.3);
    // Seven pieces make two full threes with one left over. The two new 10012 are themselves too
    // few to merge again.
    EXPECT_EQ(RoleModel::Instance().GetEquipList(), (std::vector<int32_t>{10012, 10012, 10011}));
    ASSERT_EQ(rewards.size(), 1u);
    // Both merges arrive in one reward display, as two entries of one piece each rather than one
    // entry of two.
    EXPECT_EQ(rewards[0], (std::vector<ItemData>{{10012, 1}, {10012, 1}}));
    EXPECT_FALSE(driver.IsShown(P(v, "SafeArea/bot/menu/btnMerge/mergeRed")));
    EXPECT_EQ(*driver.MaterialName(P(v, "SafeArea/bot/menu/btnMerge")), "Gray");
    Tap(P(v, "SafeArea/bot/menu/btnMerge"));  // grey: nothing to merge
    Advance(0.3);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(RoleViewTest, TheSlotDialogsTextsFollowTheirFormats) {
    // Quality 0 stands for a value outside 1 to 5 and gets a colour of its own.
    for (auto [q, colour] : {std::pair{1, "#ffffffff"}, {2, "#c9ea45"}, {3, "#89e8ff"}, {4, "#ee7ffaff"}, {5, "#ffec5e"}, {0, "#f76656ff"}})
        EXPECT_EQ(RoleEquipDialog::GetColor(q), colour);
    // Slot 7 shows that an index past the last slot is named like slot 3.
    for (auto [slot, name] : {std::pair{0, "Weapon"}, {1, "Helmet"}, {2, "Armor"}, {3, "Accessory"}, {7, "Accessory"}})
        EXPECT_EQ(RoleEquipDialog::SlotName(slot), name);
    // An unknown key yields a fixed placeholder text instead of the key itself.
    for (auto [key, name] : {std::pair{"Attack", "ATK"}, {"AttackSpeedRate", "SPD"}, {"Hp", "未识别"}})
        EXPECT_EQ(RoleEquipDialog::GetAttrName(key), name);
    // Values keep three significant digits without trailing zeros. The K form starts above 1000,
    // so exactly 1000 still takes the plain format and comes out with an exponent.
    for (auto [value, text] : {std::pair{12.345f, "12.3"}, {0.125f, "0.125"}, {1234.9f, "1.23K"}, {1000.0f, "1E+03"}, {14.0f, "14"}})
        EXPECT_EQ(RoleEquipDialog::ValueText(value), text) << value;
    // The cost is half the level, rounded up: level 3 costs 2 and level 5 costs 3.
    for (auto [level, cost] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}) EXPECT_EQ(RoleModel::GetLevelUpCost(level), cost);
    // Only the owned count turns red, and only when it is short. Owning exactly the cost is
    // enough.
    EXPECT_EQ(RoleEquipDialog::CostText(2, 3), "<color=red>2</color>/3");
    EXPECT_EQ(RoleEquipDialog::CostText(3, 3), "3/3");
}

TEST_F(RoleViewTest, TheSlotLevelUpSpendsTheMaterialOrTipsWhenShort) {
    Start(R"({"RoleData":{"slotsLevel":[5,1,1,1],"slotsEquip":[10011,11011,12011,13011]}})");
    // A slot at level 0 (a saved record's 0 is repaired to 1 when it is read; the model still
    // takes one set in play).
    Hotfix::LocalDataManager::Instance().RoleData->slotsLevel[1] = 0;
    // Level 5 asks for 3, so 2 is one short.
    SetItem(31, 2);
    RoleEquipDialog& d = Launch<RoleEquipDialog>(engine::MakeArgs(0));
    const std::string c = "SafeArea/Content/";
    EXPECT_EQ(Text(P(d, c + "slotName")), "Weapon");
    EXPECT_EQ(Text(P(d, c + "levelUp/costValue")), "<color=red>2</color>/3");
    EXPECT_EQ(*driver.MaterialName(P(d, c + "levelUp/btnLevelUp")), "Gray");
    // The weapon starts at 12 and gains 2 a level, so level 5 gives 12 + 4 * 2 = 20. The second
    // value previews level 6.
    EXPECT_EQ(Text(P(d, c + "attr/attrValue1")), "20");
    EXPECT_EQ(Text(P(d, c + "attr/attrValue2")), "22");
    EXPECT_EQ(Text(P(d, c + "name")), "<color=#ffffffff>Cat 1</color>");
    Tap(P(d, c + "levelUp/btnLevelUp"));
    Advance(0.3);
    // The grey button still takes the tap: level and material stay as they were, and the tip is
    // the only effect.
    EXPECT_EQ(RoleModel::Instance().GetSlotLevel(0), 5);
    EXPECT_EQ(ItemModel::Instance().GetItemNum(31), 2);
    EXPECT_EQ(Tips(), std::vector<std::string>{RoleEquipDialog::kShortTip});
    d.DoCloseAlert();
    Frames(2);
    // Level 0 costs nothing and rises without material.
    RoleEquipDialog& helmet = Launch<RoleEquipDialog>(engine::MakeArgs(1));
    Tap(P(helmet, c + "levelUp/btnLevelUp"));
    Advance(0.3);
    // The helmet's material was never stocked here, so the rise from 0 to 1 shows that a cost of
    // zero passes the check.
    EXPECT_EQ(RoleModel::Instance().GetSlotLevel(1), 1);
    EXPECT_EQ(Text(P(helmet, c + "level")), "Lv.1");
    EXPECT_TRUE(driver.IsShown(P(helmet, c + "frame/levelupSp")));
    EXPECT_EQ(driver.SkeletonTrack0(P(helmet, c + "frame/levelupSp"))->animation, "finger_fx_lv3");
}

TEST_F(RoleViewTest, BonusRowsOpenByQuality) {
    // In both cases the number of open rows is the quality less two: 3 opens one row, 5 opens
    // three.
    for (auto [slot, open] : {std::pair{1, 1}, {3, 3}}) {  // the helmet is quality 3, the ring quality 5
        SCOPED_TRACE(slot);
        Start();
        RoleEquipDialog& d = Launch<RoleEquipDialog>(engine::MakeArgs(slot));
        for (int n = 1; n <= 4; ++n) {
            const std::string node = "SafeArea/Content/skills/skill" + std::to_string(n);
            const bool locked = n > open;
            EXPECT_EQ(driver.IsShown(P(d, node + "/lock")), locked) << n;
            EXPECT_EQ(driver.IsShown(P(d, node + "/icon")), !locked) << n;
            EXPECT_EQ(*driver.GetColor(P(d, node + "/name")), locked ? (engine::Color{0.5f, 0.5f, 0.5f, 1}) : (engine::Color{1, 1, 1, 1})) << n;
        }
        EXPECT_EQ(Text(P(d, "SafeArea/Content/skills/skill1/name")), "Burn");
        EXPECT_EQ(Text(P(d, "SafeArea/Content/skills/skill1/value")), "+10%");
        // The dialog is closed while the fixture is still alive, because the next pass rebuilds
        // everything. The reference must not be used after this.
        d.DoCloseAlert();
        TearDown();
        SetUp();
    }
}

TEST_F(RoleViewTest, TheComparisonMarksTheSparePieceAndTheSwapEquipsIt) {
    // The higher id is the weaker piece here, so a mark based on ids instead of attack would fail.
    Start(R"({"RoleData":{"EquipList":[{"CId":10015,"Num":1},{"CId":10012,"Num":1}]}})");
    RoleEquipCompareDialog& worse = Launch<RoleEquipCompareDialog>(engine::MakeArgs(10015));
    const std::string worn = "SafeArea/Content/RoleEquipInfo/attr/";
    // The spare's panel is an instantiated copy of the worn one's, hence the engine's "(Clone)"
    // suffix in its path.
    const std::string spare = "SafeArea/Content/newRoleEquip/RoleEquipInfo(Clone)/attr/";
    // 10015 at level 1 is worth 6, the worn 10011 12: the spare shows the down mark.
    EXPECT_TRUE(driver.IsShown(P(worse, spare + "down")));
    // The spare's own value and its gap to the worn piece (12 - 6) are both 6, so this number
    // alone doesn't tell which of them is displayed.
    EXPECT_EQ(Text(P(worse, spare + "down/downValue")), "6");
    EXPECT_FALSE(driver.IsShown(P(worse, spare + "attrValue")));
    // The marks belong to the spare's side only. The worn piece keeps its plain value.
    EXPECT_TRUE(driver.IsShown(P(worse, worn + "attrValue")));
    EXPECT_FALSE(driver.IsShown(P(worse, worn + "up")));
    EXPECT_FALSE(driver.IsShown(P(worse, worn + "down")));
    worse.DoCloseAlert();
    Frames(2);
    RoleEquipCompareDialog& better = Launch<RoleEquipCompareDialog>(engine::MakeArgs(10012));
    EXPECT_TRUE(driver.IsShown(P(better, spare + "up")));
    Tap(P(better, "SafeArea/Content/btnReplace"));
    Advance(0.5);
    EXPECT_EQ(RoleModel::Instance().GetSlotEquip(0), 10012);
    // The swap is an exchange: 10012 leaves the bag and the piece it replaces, 10011, goes in, so
    // the bag still holds two.
    EXPECT_EQ(RoleModel::Instance().GetEquipList(), (std::vector<int32_t>{10015, 10011}));
    // Replacing closes the comparison by itself. The test never calls DoCloseAlert on this one.
    EXPECT_EQ(OpenDialogCount(), 0u);
}

}  // namespace
