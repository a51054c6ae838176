// The item icon over the fixture's item tables and atlases: what each kind of item shows, the
// count text, the reset of a pooled icon, the caller's frame after Show, and icons whose list or
// whose rows went away.
#include "Hotfix/UI/Icon/ItemIcon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/UI/Image.h"

namespace {

using namespace Hotfix;

// The picture the layout shows until a refresh loads the item's own.
constexpr const char* kPlaceholder = "Icon/UI_icon_zanshi";

// The icon wrapper belongs to the test through its unique_ptr, while the layout object under it
// comes from a pool. Make takes one, Shown also fills it, and Drop hands the layout back before
// the wrapper goes.
class ItemIconTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        list = engine::GameObject::CreateUI("List", TopRoot())->AddComponent<engine::RectTransform>();
    }
    // Loads both atlases, so that sprite loads complete inside the call.
    void LoadAtlases() {
        // Fire starts the loads without waiting for them, so frames have to run before the cache
        // is asked. The helper returns void because ASSERT_NE needs that.
        for (const char* atlas : {"Icon", "Role"}) engine::Fire(BaseLib::SpriteAtlasMgr::Instance().LoadSprite(atlas, ""));
        Frames(2);
        ASSERT_NE(BaseLib::SpriteAtlasMgr::Instance().GetCachedAtlas("Role"), nullptr);
    }
    std::unique_ptr<ItemIcon> Make(engine::RectTransform* parent) {
        std::unique_ptr<ItemIcon> icon;
        bool done = false;
        // The coroutine captures nothing and gets what it needs as parameters, because captures
        // live in the lambda object and parameters in the coroutine's own frame. Its two
        // references point at locals of Make, which therefore waits for done before it returns.
        auto run = [](std::unique_ptr<ItemIcon>& out, bool& finished, engine::RectTransform* p) -> engine::Task<> {
            out = co_await ItemIcon::Create(p);
            finished = true;
        };
        engine::Fire(run(icon, done, parent));
        // EXPECT and not ASSERT, since this function returns a value. When Create yields null, the
        // caller gets that null and has to check it.
        EXPECT_TRUE(engine::Application::RunUntil([&] { return done; }, 2));
        return icon;
    }
    std::unique_ptr<ItemIcon> Shown(int32_t id, int32_t count) {
        std::unique_ptr<ItemIcon> icon = Make(list);
        if (icon) icon->Show(engine::MakeArgs(id, count));
        return icon;
    }
    std::string Sprite(const ItemIcon& icon, const char* child) const {
        // A missing answer reads as "?", which stays apart from the empty name of an image that
        // has no picture.
        return driver.SpriteName(PathIn(icon, child)).value_or("?");
    }
    std::string Num(const ItemIcon& icon) const { return driver.Text(PathIn(icon, "num")).value_or("?"); }
    // The list is cleared: the icon's layout goes back to its pool.
    static void Drop(std::unique_ptr<ItemIcon>& icon) {
        // The layout must be fetched while the wrapper still exists, so the collect comes before
        // the reset. Dropping a null icon does nothing.
        if (icon && icon->DisplayObject()) BaseLib::ResourceManager::CollectObj(icon->DisplayObject(), false);
        icon.reset();
    }
    bool ShownChild(const ItemIcon& icon, const char* child) const { return driver.IsShown(PathIn(icon, child)); }
    static bool Gray(const ItemIcon& icon) {
        // Grey is told by a material on the item frame's image; no material means the normal look.
        return icon.DisplayObject()->transform()->Find("item/Image")->gameObject()->GetComponent<engine::Image>()->GetMaterial() != nullptr;
    }

    engine::RectTransform* list = nullptr;
};

TEST_F(ItemIconTest, TheCountReadsXAndThePlainNumberWithItsSign) {
    LoadAtlases();
    struct Case {
        int32_t count;
        const char* text;
    };
    // The layout goes back to the pool after each count, so the next icon may start with the
    // previous text and has to overwrite it. The sign follows the x: -3 gives "x-3", and 1200 gets
    // no separator.
    for (const Case& c : {Case{0, "x0"}, Case{-3, "x-3"}, Case{1200, "x1200"}, Case{1, "x1"}}) {
        auto icon = Shown(1, c.count);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(Num(*icon), c.text) << c.count;
        EXPECT_EQ(icon->ItemNum(), c.count);
        Drop(icon);
    }
}

TEST_F(ItemIconTest, OrdinaryItemsUseTheirQualityFrameAndEquipmentTheFrameOneBelowWithItsCategory) {
    LoadAtlases();
    // The child fields are paths below the icon's root, and frame and picture are sprite names
    // with their atlas in front. Equipment takes its sprites from Role, the other items from Icon.
    struct Case {
        int32_t id;
        bool equip;
        const char* frameChild;
        const char* frame;
        const char* pictureChild;
        const char* picture;
    };
    const Case cases[] = {
        {2, false, "item/Image", "Icon/UI_cp_card4", "item/icon", "Icon/icon_item_2"},       // quality 4
        {1, false, "item/Image", "Icon/UI_cp_card1", "item/icon", "Icon/icon_item_1"},       // quality 1
        {10011, true, "equip/equipFrame", "Role/UI_zb_card0", "equip/equipFrame/equipIcon", "Role/UI_zb_cat1"},
        {11011, true, "equip/equipFrame", "Role/UI_zb_card2", "equip/equipFrame/equipIcon", "Role/UI_zb_cat2"},
    };
    // The two groups exclude each other: an ordinary item shows "item" and hides "equip",
    // equipment the reverse.
    for (const Case& c : cases) {
        auto icon = Shown(c.id, 1);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(Sprite(*icon, c.frameChild), c.frame) << c.id;
        EXPECT_EQ(Sprite(*icon, c.pictureChild), c.picture) << c.id;
        EXPECT_EQ(ShownChild(*icon, "item"), !c.equip) << c.id;
        EXPECT_EQ(ShownChild(*icon, "equip"), c.equip) << c.id;
        Drop(icon);
    }
    // The pictures take their native size.
    auto gold = Shown(1, 1);
    // Width and height differ in both pictures, so swapped axes or one fixed size for all pictures
    // would fail here.
    EXPECT_EQ(driver.Size(PathIn(*gold, "item/icon")), engine::Vector2(100, 90));
    Drop(gold);
    auto sword = Shown(10011, 1);
    EXPECT_EQ(driver.Size(PathIn(*sword, "equip/equipFrame/equipIcon")), engine::Vector2(84, 70));
}

TEST_F(ItemIconTest, APooledIconComesBackUngreyAndItsRefreshClearsSelectionAndGlow) {
    LoadAtlases();
    auto icon = Shown(1, 5);
    icon->SetGray(true);
    icon->SetSelect(true);
    icon->SetGlow(true);
    ASSERT_TRUE(Gray(*icon));
    // The address is noted before Drop, which leaves icon null. It serves for comparison with the
    // next icon's layout.
    engine::GameObject* object = icon->DisplayObject();
    Drop(icon);

    auto reused = Make(list);
    ASSERT_NE(reused, nullptr);
    ASSERT_EQ(reused->DisplayObject(), object) << "the pooled layout is taken again";
    // Create clears the grey, whereas selection and glow wait for Show. A caller that reuses a
    // layout without showing an item would still see the old selection.
    EXPECT_FALSE(Gray(*reused));
    EXPECT_TRUE(ShownChild(*reused, "select")) << "Create alone does not touch the selection";
    reused->Show(engine::MakeArgs(int32_t{2}, int32_t{1}));
    EXPECT_FALSE(ShownChild(*reused, "select"));
    EXPECT_FALSE(ShownChild(*reused, "glow"));

    // What a caller sets after Show stays.
    reused->SetSelect(true);
    reused->SetGlow(true);
    // Item 2 has quality 4 of its own, so card2 in the check below can only come from this call.
    reused->SetFrameQuality(2);
    EXPECT_TRUE(ShownChild(*reused, "select"));
    EXPECT_TRUE(ShownChild(*reused, "glow"));
    EXPECT_EQ(Sprite(*reused, "item/Image"), "Icon/UI_cp_card2");
}

TEST_F(ItemIconTest, ACallersFrameRightAfterShowWinsWhileTheAtlasIsLoaded) {
    LoadAtlases();
    auto icon = Shown(1, 1);  // quality 1
    // With the atlas loaded, the refresh has set card1 before Show returns, so this later call
    // wins. The frames that follow would reveal a refresh that still wrote its frame afterwards.
    icon->SetFrameQuality(2);
    Frames(3);
    EXPECT_EQ(Sprite(*icon, "item/Image"), "Icon/UI_cp_card2");
}

TEST_F(ItemIconTest, UnknownItemsAndMissingRowsKeepWhatTheIconShowedBefore) {
    LoadAtlases();
    // One icon goes through all the steps below, and each step relies on the pictures left by the
    // one before it. Reordering them changes the expected values.
    auto icon = Shown(2, 1);
    icon->SetSelect(true);
    icon->SetGlow(true);

    // An id the table lacks: the count changes, selection and glow go, the pictures stay.
    icon->Show(engine::MakeArgs(int32_t{777}, int32_t{4}));
    // The count is written even though the item lookup finds nothing.
    EXPECT_EQ(Num(*icon), "x4");
    EXPECT_FALSE(ShownChild(*icon, "select"));
    EXPECT_FALSE(ShownChild(*icon, "glow"));
    EXPECT_EQ(Sprite(*icon, "item/icon"), "Icon/icon_item_2");
    EXPECT_EQ(Sprite(*icon, "item/Image"), "Icon/UI_cp_card4");
    EXPECT_TRUE(ShownChild(*icon, "item"));

    // Equipment without its category row: the frame is set, the category picture is not.
    icon->Show(engine::MakeArgs(int32_t{12011}, int32_t{1}));
    EXPECT_TRUE(ShownChild(*icon, "equip"));
    EXPECT_EQ(Sprite(*icon, "equip/equipFrame"), "Role/UI_zb_card1");
    // No equipment was shown on this icon before, so the category picture is still the layout's
    // placeholder.
    EXPECT_EQ(Sprite(*icon, "equip/equipFrame/equipIcon"), kPlaceholder);

    // Equipment without its role-equipment row: the groups switch, the frame stays.
    icon->Show(engine::MakeArgs(int32_t{10011}, int32_t{1}));
    // Item 10011 was shown first to put known pictures in place: frame card0 and category cat1
    // must survive this call.
    icon->Show(engine::MakeArgs(int32_t{13011}, int32_t{1}));
    EXPECT_EQ(Sprite(*icon, "equip/equipFrame"), "Role/UI_zb_card0");
    EXPECT_EQ(Sprite(*icon, "equip/equipFrame/equipIcon"), "Role/UI_zb_cat1");

    // A picture the atlas does not hold leaves the image without one.
    icon->Show(engine::MakeArgs(int32_t{9}, int32_t{1}));
    // Here the item's row exists but its sprite does not, so the old picture is cleared. An
    // unknown id, by contrast, keeps it. The frame is still set, to card3.
    EXPECT_EQ(Sprite(*icon, "item/icon"), "");
    EXPECT_EQ(Sprite(*icon, "item/Image"), "Icon/UI_cp_card3");

    // Arguments of the wrong kind are refused and logged; the icon stays as it was.
    icon->Show(engine::MakeArgs(std::string("1"), 2.0f));
    // "x1" is the count of the previous Show; had the 2.0f been converted, it would read "x2".
    EXPECT_EQ(Num(*icon), "x1");
    EXPECT_TRUE(log.Contains("ItemIcon.Refresh() => expected an item id and a count"));
}

TEST_F(ItemIconTest, ALoadThatArrivesAfterTheIconWentTouchesNothing) {
    // The hold has to come before the icon is shown, or the load could finish at once and leave no
    // refresh waiting.
    loader->Hold("Atlas/Icon.spriteAtlas");
    auto icon = Shown(1, 3);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Num(*icon), "x3") << "the count is written before the first load";
    // The Ref is taken while the icon can still name its layout. It later proves that Dispose left
    // the object alive, so its picture can be read.
    engine::Ref<engine::GameObject> object(icon->DisplayObject());
    icon->Dispose();
    icon.reset();
    // Counted while the refresh still waits on the held atlas; the number must drop once the load
    // is released and the refresh ends.
    const size_t routines = engine::Routines::FiredCount();
    loader->Release("Atlas/Icon.spriteAtlas");
    Frames(3);
    EXPECT_LT(engine::Routines::FiredCount(), routines) << "the waiting refresh ended";
    ASSERT_TRUE(object);
    EXPECT_EQ(driver.SpriteName(engine::UITestDriver::PathOf(object.Get()) + "/item/icon").value_or("?"), kPlaceholder);
}

TEST_F(ItemIconTest, AnIconWhoseListWentDuringTheLoadIsNotMade) {
    engine::RectTransform* doomed = engine::GameObject::CreateUI("Doomed", TopRoot())->AddComponent<engine::RectTransform>();
    // The pointer starts out non-null on purpose: null at the end shows that Create returned
    // nothing, not that the result was never assigned.
    std::unique_ptr<ItemIcon> icon = std::make_unique<ItemIcon>();
    bool done = false;
    auto run = [](std::unique_ptr<ItemIcon>& out, bool& finished, engine::RectTransform* p) -> engine::Task<> {
        out = co_await ItemIcon::Create(p);
        finished = true;
    };
    engine::Fire(run(icon, done, doomed));
    // The parent goes after Create has started and before any frame runs, so Create finds it gone
    // when it resumes.
    engine::DestroyImmediate(doomed->gameObject());
    ASSERT_TRUE(engine::Application::RunUntil([&] { return done; }, 2));
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(BaseLib::ResourceManager::HandedOutCount(), 0u) << "the layout went back to its pool";

    // A layout that cannot be made gives no icon either.
    loader->Fail("UI/Common/ItemIcon.prefab");
    // The pool is reset so that a layout returned earlier cannot serve the next request, which
    // must reach the failing loader.
    BaseLib::ResourceManager::ResetForTests();
    BaseLib::ResourceManager::SetLoader(loader);
    EXPECT_EQ(Make(list), nullptr);
}

}  // namespace
