// The shop page's world: the screens fixture with the shop model started over the record, a
// settable server clock (the client's clock moves with the virtual clock), the stand-in
// advertisements (every request rewards), recorders of the rewards and hero-rewards dialogs and of
// analytics, and small tables:
//   items     1 Gold, 2 Gems, 3 Ticket, 4 Silver key, 5 Gold key, 105/106 the box packs, 201 Hero
//             201 shards (hero clips, owned hero)
//   daily shop 1: 100 gold -> 10 gems | 2: 5 gems -> 3 shards of hero 201 | 3: 200 gold -> 2
//             tickets | 4: 20 gems -> a silver key | 5: 30 gems -> a gold key (weights equal; the
//             draws give rows 1..5 on a first roll and 5..1 on the next)
//   boxes     105 gives 100 gold, 106 gives 20 gems; silver 100 gems, gold 300 gems
//   stage     100 gold, 10 gems, a ticket, a silver key
// A fresh record holds 500 gold and 50 gems.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/DailyShopConfig.h"
#include "Hotfix/Config/RewardsConfig.h"
#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/LocalData/Data/ShopData.h"
#include "Hotfix/UI/Home/Shop/DailyShopItem.h"
#include "Hotfix/UI/Home/Shop/ShopView.h"
#include "Hotfix/UI/support/ScreenPages.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Audio/AudioLog.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "engine/UI/TextGraphic.h"

namespace shoptest {

inline const char* kShopIconAtlas = R"({"name": "Icon", "sprites": [
    {"name": "icon_item_1", "size": [100, 90]}, {"name": "icon_item_2", "size": [96, 96]},
    {"name": "icon_item_3", "size": [96, 96]}, {"name": "icon_hero_201", "size": [110, 110]},
    {"name": "UI_sc_key1", "size": [90, 90]}, {"name": "UI_sc_key2", "size": [92, 92]},
    {"name": "UI_icon_zanshi", "size": [64, 64]},
    {"name": "UI_cp_card1", "size": [160, 160]}, {"name": "UI_cp_card2", "size": [160, 160]},
    {"name": "UI_cp_card3", "size": [160, 160]}, {"name": "UI_cp_card4", "size": [160, 160]}]})";
inline const char* kShopAtlas = R"({"name": "Shop", "sprites": [
    {"name": "UI_sc_card1", "size": [220, 280]}, {"name": "UI_sc_card2", "size": [220, 280]},
    {"name": "UI_sc_card3", "size": [220, 280]}, {"name": "UI_sc_card4", "size": [220, 280]}]})";

// 2023-11-14 22:13:20 UTC, 06:13:20 of the next day in UTC+8.
inline constexpr int64_t kServerUtc = 1700000000000;

// Draws that walk a list of fractions of the range, round and round.
class CyclingRandom : public Hotfix::RandomSource {
public:
    std::vector<float> fractions{0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 0.9f, 0.7f, 0.5f, 0.3f, 0.1f};
    size_t next = 0;
    float Range(float minInclusive, float maxInclusive) override {
        const float f = fractions[next++ % fractions.size()];
        return minInclusive + f * (maxInclusive - minInclusive);
    }
};

inline void LoadShopScreenTables() {
    using collection::Cells;
    using configrows::Rows;
    using namespace Hotfix;
    auto item = [](int id, int type, int quality, const char* name, const char* icon) {
        return Cells{{"ID", std::to_string(id)}, {"Type", std::to_string(type)}, {"Quality", std::to_string(quality)},
                     {"Name", name}, {"Icon", icon}};
    };
    ASSERT_TRUE(ItemConfig().Deserialize(Rows<ItemDef>(
        {item(1, 1, 1, "Gold", "icon_item_1"), item(2, 1, 4, "Gems", "icon_item_2"), item(3, 1, 1, "Ticket", "icon_item_3"),
         item(4, 1, 2, "Silver key", "UI_sc_key1"), item(5, 1, 3, "Gold key", "UI_sc_key2"), item(105, 4, 2, "Silver box", ""),
         item(106, 4, 3, "Gold box", ""), item(201, 2, 2, "Hero 201", "icon_hero_201")})));
    ASSERT_TRUE(configrows::LoadGlobal({{"MaxChapter", "40"}, {"InitialItem", "1,500|2,50"}, {"SmallBoxCost", "100"},
                                        {"BigBoxCost", "300"}, {"StageReward1", "1,100"}, {"StageReward2", "2,10"},
                                        {"StageReward3", "3,1"}, {"StageReward4", "4,1"}}));
    auto goods = [](int id, const char* cost, const char* reward) {
        return Cells{{"ID", std::to_string(id)}, {"Cost", cost}, {"Reward", reward}, {"Weight", "10"}, {"UnLock", "1"}};
    };
    ASSERT_TRUE(DailyShopConfig().Deserialize(Rows<DailyShopDef>(
        {goods(1, "1,100", "2,10"), goods(2, "2,5", "201,3"), goods(3, "1,200", "3,2"), goods(4, "2,20", "4,1"), goods(5, "2,30", "5,1")})));
    ASSERT_TRUE(RewardsConfig().Deserialize(Rows<RewardsDef>({{{"ID", "105"}, {"Reward", "1,100,1"}}, {{"ID", "106"}, {"Reward", "2,20,1"}}})));
}

class ShopScreensFixture : public screenstest::ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        Hotfix::ShopModel::ResetForTests();
        LoadShopScreenTables();
        loader->Put("Atlas/Icon.spriteAtlas", engine::AssetKind::Atlas, kShopIconAtlas);
        loader->Put("Atlas/Shop.spriteAtlas", engine::AssetKind::Atlas, kShopAtlas);
        BaseLib::TimeUtil::SetClockForTests(
            [] { return kDeviceNow + static_cast<int64_t>(engine::Time::UnscaledTime() * 1000.0); });
        SetServerUtc(kServerUtc);
        auto recorder = std::make_unique<collection::RecordingAnalytics>();
        analytics = recorder.get();
        BaseLib::MiniGameSDK::Instance().SetProvider(std::move(recorder));
        Hotfix::DataServices& s = Hotfix::DataServices::Installed();
        s.ShowRewards = [this](const std::vector<Hotfix::ItemData>& items, Hotfix::RewardType type) {
            rewards.push_back({type, items});
        };
        s.ShowHeroRewards = [this](const std::vector<Hotfix::ItemData>& items) { heroRewards.push_back(items); };
        Hotfix::SoundManager::SetSoundVolRows(
            [] { return std::vector<Hotfix::SoundVolRow>{{1, Hotfix::DailyShopItem::kBuySound, 1, 0, 0, ""}}; });
        ads = StartStandInAds();
    }
    void TearDown() override {
        ClosePage();
        Hotfix::AdsModel::ResetForTests();
        BaseLib::AdSDK::ResetForTests();
        BaseLib::MiniGameSDK::Instance().SetProvider(nullptr);
        Hotfix::ShopModel::ResetForTests();
        ScreensFixture::TearDown();
    }

    // The models over `record`, then the shop model, as the log-in starts them.
    void StartShop(const std::string& record = "{}") {
        Start(record);
        Hotfix::ShopModel::Instance().SetRandomSource(&random);
        Hotfix::ShopModel::Instance().Init();
    }
    // The server's clock (UTC milliseconds) as the last reply gave it; the client adds UTC+8.
    static void SetServerUtc(int64_t utcMs) { Hotfix::HttpManager::Instance().UpdateServerTime(utcMs); }
    static int32_t Today() { return Hotfix::DateHelper::ServerDay(); }

    // The page under the top root, shown as the home window shows its tab.
    Hotfix::ShopView& OpenPage() { return screenstest::OpenPage(page); }
    void ClosePage() { screenstest::ClosePage(page); }
    // Scrolls the page so that the section at `path` (under the content) starts at the top.
    void ScrollTo(const std::string& sectionPath) {
        engine::RectTransform* content = page->Content();
        auto* section = page->FindRect(sectionPath);
        ASSERT_TRUE(content && section);
        content->SetAnchoredPosition({0, -section->AnchoredPosition().y});
        Frames(1);
    }
    // Runs frames until every advertisement has ended.
    static bool AdsDone() {
        const bool done = engine::Application::RunUntil([] { return Hotfix::AdsModel::Instance().WaitingCount() == 0; }, 10);
        Frames(3);
        return done;
    }

    static engine::GameObject* Child(const Hotfix::UIBaseView& view, const std::string& path) { return view.Find(path); }
    static std::string Text(const Hotfix::UIBaseView& view, const std::string& path) {
        auto* text = view.Find<engine::TextGraphic>(path);
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    static bool Shown(const Hotfix::UIBaseView& view, const std::string& path) {
        engine::GameObject* go = view.Find(path);
        return go && go->ActiveInHierarchy();
    }
    std::string Sprite(const Hotfix::UIBaseView& view, const std::string& path) const {
        return driver.SpriteName(engine::UITestDriver::PathOf(view.DisplayObject()) + (path.empty() ? "" : "/" + path)).value_or("<none>");
    }
    void TapIn(const Hotfix::UIBaseView& view, const std::string& child) { Tap(PathIn(view, child)); }
    void TapOn(const Hotfix::UIBaseView& view) { Tap(engine::UITestDriver::PathOf(view.DisplayObject())); }
    // Players started for the sound.
    static int Played(const std::string& sound) {
        int n = 0;
        for (const engine::AudioLog::Entry& e : engine::AudioLog::Entries())
            if (e.action == engine::AudioLog::Action::Play && e.clip.find(sound.substr(sound.find('/') + 1)) != std::string::npos) ++n;
        return n;
    }

    static Hotfix::ShopData& ShopRecord() { return *Hotfix::LocalDataManager::Instance().ShopData; }
    static int32_t Count(int32_t item) { return Hotfix::ItemModel::Instance().GetItemNum(item); }
    static Hotfix::ShopModel& Shop() { return Hotfix::ShopModel::Instance(); }

    struct Shown_ {
        Hotfix::RewardType type;
        std::vector<Hotfix::ItemData> items;
    };
    std::unique_ptr<Hotfix::ShopView> page;
    BaseLib::StandInAdProvider* ads = nullptr;
    collection::RecordingAnalytics* analytics = nullptr;
    CyclingRandom random;
    std::vector<Shown_> rewards;
    std::vector<std::vector<Hotfix::ItemData>> heroRewards;
};

}  // namespace shoptest
