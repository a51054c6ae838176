// The hero and role screens' world on top of the screens fixture: hero, level, chapter, item and
// equipment rows with the names, texts and pictures those screens show, the atlases "Hero" and
// "Main", a figure for every hero ("Hero/<id>_spine.prefab", a skeletal element with "idle",
// "mask" and "appear"), pages made the way the home window makes them, and recorders for the
// rewards dialog and the sounds.
//
// The tables, in short:
//   heroes  2001 role (never listed) | 201 Q1 chapter 1 free | 202 Q2 chapter 1 free
//           203 Q2 chapter 2 rescue by advertisement | 204 Q3 chapter 3 free | 1010 Q3 chapter 5
//   hero levels 201: 1 (3 shards, 200 gold, attack 10, hp 100), 2 (4 shards, step "Double shot"),
//           3 (step "Triple shot", class 0); 202: 19 (5 shards), 20 (last); 204: 1, 2
//   chapters 1..5 titled "1-1".."1-5"; chapter 2's box holds 10 shards of hero 203, chapter 3 a box
//   role equipment 10011 -> 10012 -> 10013 (weapon, Attack), 11011 (helmet, quality 3),
//           12011 (armour, AttackSpeedRate), 13011 (accessory, quality 5), 10015 (weapon, quality 5)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "Game/Config/SkillConfig.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Animation/SkeletonData.h"
#include "engine/Audio/AudioLog.h"
#include "engine/UI/TextGraphic.h"

namespace herotest {

using collection::Cells;

// Test data and helpers for the hero and role screens, layered on the shared screens fixture.
// SetUp loads the config tables, then the atlases, figures and skeleton source that the layouts
// draw on, then swaps in recorders for rewards and analytics. A test normally calls Start with a
// saved record, opens a page through ShowPage and reads the result through the driver, Current,
// Text or Sounds. The pages vector owns the views, so a reference from ShowPage lives until that
// vector is cleared.
inline const char* kHeroAtlas = R"({"name": "Hero", "sprites": [
    {"name": "UI_pt_card1", "size": [320, 440]}, {"name": "UI_pt_card2", "size": [320, 440]},
    {"name": "UI_pt_card3", "size": [320, 440]}, {"name": "UI_pt_grade2", "size": [260, 32]},
    {"name": "UI_pt_grade3", "size": [260, 32]}, {"name": "UI_pt2_card1", "size": [200, 60]},
    {"name": "UI_pt2_card2", "size": [200, 60]}, {"name": "UI_pt2_card3", "size": [200, 60]}]})";
// The screens fixture's item pictures and frames, with the booster pictures.
inline const char* kIconAtlas = R"({"name": "Icon", "sprites": [
    {"name": "icon_item_1", "size": [100, 90]}, {"name": "icon_item_2", "size": [96, 96]},
    {"name": "icon_hero_201", "size": [110, 110]}, {"name": "UI_cp_card1", "size": [160, 160]},
    {"name": "TF_1", "size": [120, 120]}, {"name": "TF_2", "size": [120, 120]},
    {"name": "TF_3", "size": [120, 120]}, {"name": "TF_4", "size": [120, 120]}]})";
// These four names are the pictures UnlockDialog::FeatureSprite gives for the Shop, Hero, Card and
// Role features.
inline const char* kMainAtlas = R"({"name": "Main", "sprites": [
    {"name": "UI_main_di_1", "size": [120, 120]}, {"name": "UI_main_di_2", "size": [120, 120]},
    {"name": "UI_main_di_4", "size": [120, 120]}, {"name": "UI_main_di_5", "size": [120, 120]}]})";

// SetUp and TearDown can be run again inside one test: a test that needs several fresh records
// calls them itself between cases, so whatever SetUp installs must stand being installed twice.
class HeroScreensFixture : public screenstest::ScreensFixture {
public:
    // The base set-up runs first because the steps below add to its loader and put hero tables and
    // pictures in place for these screens.
    void SetUp() override {
        ScreensFixture::SetUp();
        LoadHeroTables();
        loader->Put("Atlas/Hero.spriteAtlas", engine::AssetKind::Atlas, kHeroAtlas);
        loader->Put("Atlas/Main.spriteAtlas", engine::AssetKind::Atlas, kMainAtlas);
        // The qualified name makes sure this header's atlas is used even where a base class has a
        // member of the same name.
        loader->Put("Atlas/Icon.spriteAtlas", engine::AssetKind::Atlas, herotest::kIconAtlas);
        for (int id : {2001, 201, 202, 203, 204, 1010}) PutFigure(id);
        // Every figure and effect has the animations the screens ask for.
        engine::SkeletonData::SetSource([](const std::string& name) -> std::shared_ptr<const engine::SkeletonData> {
            // Whatever name is asked for gets the same set of animations, so a figure never lacks
            // one because of its data name.
            auto data = std::make_shared<engine::SkeletonData>(name);
            for (const char* anim : {"idle", "mask", "idle_1", "idle_2", "idle_3", "finger_fx_lv3"}) data->AddAnimation(anim, 1.0f);
            // At 0.5 s this is over well before a test that advances 1.0 s looks at the track and
            // expects "idle".
            data->AddAnimation("appear", 0.5f);
            data->AddAnimation("idle_weapon_1", 0.633f);
            data->AddAnimation("idle_weapon_2", 1.367f);
            data->AddAnimation("idle_weapon_3", 1.167f);
            return data;
        });
        // The items are copied into the rewards member and the reward type is dropped, so this
        // service opens no dialog and a test checks the list instead.
        Hotfix::DataServices::Installed().ShowRewards = [this](const std::vector<Hotfix::ItemData>& items, Hotfix::RewardType) {
            rewards.push_back(items);
        };
        Hotfix::SoundManager::SetSoundVolRows([] {
            std::vector<Hotfix::SoundVolRow> rows;
            int32_t id = 0;
            // The pre-increment numbers the rows from 1, so the five clips get ids 1 to 5 in this
            // order.
            for (const char* name : {"ui/tower_upgrade_unlock", "ui/tower_levelup", "ui/prop_unlock", "ui/collection_upgrade",
                                     "ui/reward_pop"})
                rows.push_back({++id, name});
            return rows;
        });
        // The log is shared by all tests in the process; clearing it here means Sounds() reports
        // only what was played after this point.
        engine::AudioLog::Clear();
        auto recorder = std::make_unique<collection::RecordingAnalytics>();
        // The plain pointer has to be taken before the move, which leaves recorder empty and hands
        // ownership to the SDK.
        analytics = recorder.get();
        BaseLib::MiniGameSDK::Instance().SetProvider(std::move(recorder));
    }
    void TearDown() override {
        // The views go first, while the tables, the skeleton source and the base fixture they were
        // built on are still there.
        pages.clear();
        Game::SkillConfig::ClearForTests();
        engine::SkeletonData::SetSource({});
        ScreensFixture::TearDown();
    }

    // The raw strings are cut around the id. For 204 the layout is stored as
    // "Hero/204_spine.prefab" with a root named "figure204", which tests find in the tree as
    // "figure204(Clone)". All figures share the skeleton data name "figure".
    void PutFigure(int id) {
        loader->Put("Hero/" + std::to_string(id) + "_spine.prefab", engine::AssetKind::Layout,
                    R"({"root": {"name": "figure)" + std::to_string(id) +
                        R"(", "rect": {"size": [200, 200]}, "components": [{"type": "SkeletonAnimation", "fields": {"skeletonDataName": "figure", "startingAnimation": "idle"}}]}})");
    }

    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this function,
    // so SetUp still carries on with its remaining steps and the first failure reported is the one
    // to read.
    static void LoadHeroTables() {
        using configrows::Rows;
        using namespace Hotfix;
        // The last argument is the unlock type: 1 free, 2 rescue by advertisement, 3 the role,
        // which the hero grid leaves out. Weight and AdFragNum are the same on every row, so no
        // test can tell heroes apart by them.
        auto hero = [](int id, int unlock, int quality, int type) {
            return Cells{{"ID", std::to_string(id)}, {"Name", "Hero " + std::to_string(id)}, {"Desc", "About " + std::to_string(id)},
                         {"UnLock", std::to_string(unlock)}, {"Quality", std::to_string(quality)}, {"Weight", "10"},
                         {"UnLockType", std::to_string(type)}, {"AdFragNum", "5"}};
        };
        ASSERT_TRUE(HeroConfig().Deserialize(Rows<HeroDef>({hero(2001, 1, 1, 3), hero(201, 1, 1, 1), hero(202, 1, 2, 1),
                                                            hero(203, 2, 2, 2), hero(204, 3, 3, 1), hero(1010, 5, 3, 1)})));
        // The row ID is hero * 100 + level, so hero 201 at level 3 becomes 20103; levels must stay
        // below 100 to keep the IDs unique. Clip is the number of shards needed to leave that
        // level, and 0 marks the last one.
        auto level = [](int hero, int lv, int clip, const char* desc, int quality, const char* attack, const char* hp) {
            return Cells{{"ID", std::to_string(hero * 100 + lv)}, {"HeroId", std::to_string(hero)}, {"Lv", std::to_string(lv)},
                         {"Gold", "200"}, {"Clip", std::to_string(clip)}, {"Desc", desc}, {"Quality", std::to_string(quality)},
                         {"Attack", attack}, {"Hp", hp}};
        };
        // Hero 202 has rows for levels 19 and 20 only, and heroes 2001 and 1010 have none. A test
        // that needs level data for them at another level has to add a row here.
        ASSERT_TRUE(HeroLevelConfig().Deserialize(Rows<HeroLevelDef>(
            {level(201, 1, 3, "", 0, "10", "100"), level(201, 2, 4, "Double shot", 2, "12", "110.5"),
             level(201, 3, 0, "Triple shot", 0, "15", "125"), level(202, 19, 5, "", 0, "40", "400"),
             level(202, 20, 0, "Storm", 3, "45", "450"), level(204, 1, 2, "", 0, "20", "200"), level(204, 2, 0, "", 0, "22", "220"),
             level(203, 1, 2, "", 0, "5", "50"), level(203, 2, 0, "", 0, "6", "60")})));
        auto chapter = [](int id, const char* box) {
            Cells c{{"ID", std::to_string(id)}, {"Title", "1-" + std::to_string(id)}};
            // An empty box leaves the BoxReward column out of the row altogether. In a filled one
            // the last two numbers are item and count: "1,203,10" is ten shards of hero 203, of
            // which nine remain once the first has gained the hero.
            if (*box) c["BoxReward"] = box;
            return c;
        };
        ASSERT_TRUE(ChapterConfig().Deserialize(Rows<ChapterDef>({chapter(1, "1,105,1"), chapter(2, "1,203,10"), chapter(3, "1,1,50"),
                                                                  chapter(4, ""), chapter(5, "")})));
        // Shard items carry the id of their hero, so adding item 204 gives a shard of hero 204.
        // Equipment items likewise share their id with the equipment row below.
        auto item = [](int id, int type, const char* name, const char* icon) {
            return Cells{{"ID", std::to_string(id)}, {"Type", std::to_string(type)}, {"Name", name}, {"Icon", icon},
                         {"Quality", "1"}, {"Description", std::string("About ") + name}};
        };
        ASSERT_TRUE(ItemConfig().Deserialize(Rows<ItemDef>(
            {item(1, 1, "Coins", "icon_item_1"), item(2, 1, "Gems", "icon_item_2"), item(11, 1, "Rapid fire", "TF_1"),
             item(12, 1, "Extra units", "TF_2"), item(31, 1, "Weapon stone", "icon_item_1"), item(32, 1, "Helmet stone", "icon_item_1"),
             item(33, 1, "Armor stone", "icon_item_1"), item(34, 1, "Ring stone", "icon_item_1"), item(105, 4, "Box", "icon_item_1"),
             item(201, 2, "Shards 201", "icon_hero_201"), item(202, 2, "Shards 202", "icon_hero_201"),
             item(203, 2, "Shards 203", "icon_hero_201"), item(204, 2, "Shards 204", "icon_hero_201"),
             item(1010, 2, "Shards 1010", "icon_hero_201"), item(10011, 5, "Sword", ""), item(10012, 5, "Sword+", ""),
             item(10013, 5, "Sword++", ""), item(10015, 5, "Blade", ""), item(11011, 5, "Helmet", ""), item(12011, 5, "Armor", ""),
             item(13011, 5, "Ring", "")})));
        // A merge id of -1 ends the chain. Weapon 10015 has the highest weapon quality, 5, but the
        // lowest Attack, 5, against 10 for 10011, so a test that sees it picked knows that quality
        // decided and not the attack value.
        auto equip = [](int id, int category, int quality, int merge, const char* key, const char* init, const char* add) {
            return Cells{{"ID", std::to_string(id)}, {"Category", std::to_string(category)}, {"Quality", std::to_string(quality)},
                         {"MergeId", std::to_string(merge)}, {"AttrKey", key}, {"InitValue", init}, {"AddValue", add}};
        };
        ASSERT_TRUE(RoleEquipConfig().Deserialize(Rows<RoleEquipDef>(
            {equip(10011, 1, 1, 10012, "Attack", "10", "2"), equip(10012, 1, 2, 10013, "Attack", "20", "2"),
             equip(10013, 1, 4, -1, "Attack", "30", "2"), equip(10015, 1, 5, -1, "Attack", "5", "1"),
             equip(11011, 2, 3, -1, "Attack", "0.5", "0"), equip(12011, 3, 1, -1, "AttackSpeedRate", "0.1", "0.1"),
             equip(13011, 4, 5, -1, "Hp", "1234.9", "0")})));
        // The slot is the category id less one, so weapons, category 1, go in slot 0. Only that
        // category names a skill. Each addition tip is a label and a value with a bar between
        // them.
        auto category = [](int id, int skill, int slot) {
            return Cells{{"ID", std::to_string(id)}, {"Name", "Cat " + std::to_string(id)}, {"Desc", "Slot " + std::to_string(slot)},
                         {"Icon", "UI_zb_cat" + std::to_string(id)}, {"Skill", std::to_string(skill)}, {"SlotIdx", std::to_string(slot)},
                         {"AdditionIcon1", "UI_zb_add1"}, {"AdditionTip1", "Burn|+10%"}, {"AdditionIcon2", "UI_zb_add2"},
                         {"AdditionTip2", "Pierce|+1"}, {"AdditionIcon3", "UI_zb_add3"}, {"AdditionTip3", "Crit|+5%"},
                         {"AdditionIcon4", "UI_zb_add4"}, {"AdditionTip4", "Storm|x2"}};
        };
        ASSERT_TRUE(RoleEquipCategoryConfig().Deserialize(
            Rows<RoleEquipCategoryDef>({category(1, 2002, 0), category(2, 0, 1), category(3, 0, 2), category(4, 0, 3)})));
        // Skill rows live in a static store, so it is emptied before the single row for hero 201
        // goes in, and again in TearDown.
        Game::SkillConfig::ClearForTests();
        Game::SkillDef skill;
        skill.ID = 201;
        skill.SkillCd = 1.5f;
        Game::SkillConfig::AddRowForTests(skill);
    }

    // A page made as the home window makes it: its layout loaded, given to the view, shown.
    template <class V>
    V& ShowPage() {
        auto view = std::make_unique<V>();
        engine::GameObject* go = BaseLib::ResourceManager::ConstructUISync(V::kLayout);
        EXPECT_NE(go, nullptr) << V::kLayout;
        go->transform()->SetParent(TopRoot(), false);
        view->SetDisplayObject(go);
        view->Show({});
        // The reference is taken before the pointer moves into the vector. The view itself stays
        // where it is on the heap, so the reference holds even when later pages make the vector
        // grow.
        V& ref = *view;
        pages.push_back(std::move(view));
        // A few frames let the page start up; tests that read a finished grid still advance some
        // time themselves.
        Frames(3);
        return ref;
    }

    // Null means either that no dialog is stacked or that the current one is of another type, so a
    // null check shows only that no D is in front.
    template <class D>
    static D* Current() {
        return dynamic_cast<D*>(Hotfix::AlertDialogView::CurrentStacked());
    }
    // The marker keeps a missing text apart from one that is there but empty, which some cards do
    // have.
    std::string Text(const std::string& path) const { return driver.Text(path).value_or("<none>"); }
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        // Entries with other actions are skipped; the clips come back in the order they were
        // played, repeats included.
        for (const auto& e : engine::AudioLog::Entries())
            if (e.action == engine::AudioLog::Action::Play) out.push_back(e.clip);
        return out;
    }
    static int32_t Gold() { return Hotfix::ItemModel::Instance().GetItemNum(1); }
    // Brings the count to exactly num by adding or using up the difference. With 900 held,
    // SetItem(1, 150) uses 750; with 0 held it adds 150. The count is read once, so at most one
    // branch runs, and an equal count changes nothing.
    static void SetItem(int32_t id, int32_t num) {
        Hotfix::ItemModel& items = Hotfix::ItemModel::Instance();
        const int32_t have = items.GetItemNum(id);
        if (have < num) items.AddItem(Hotfix::ItemModel::ItemPlacement::Gm, id, num - have, true);
        if (have > num) items.UseItem(Hotfix::ItemModel::ItemPlacement::Gm, id, have - num, true);
    }

    std::vector<std::unique_ptr<Hotfix::UIBaseView>> pages;
    // One entry for each ShowRewards call, in call order. Neither SetUp nor TearDown empties it.
    std::vector<std::vector<Hotfix::ItemData>> rewards;
    // Not owned: the SDK holds the recorder, and each SetUp points this at a new one.
    collection::RecordingAnalytics* analytics = nullptr;
};

}  // namespace herotest
