// The card and preparation screens' world: the screens fixture with item rows for the cards (301
// to 303 of the collection tables), tickets, gems and the start boosters 21 and 22; the atlases
// "Card" and "Main" the views name; card draws that always pick a quality that has cards; a device
// clock that moves with the virtual clock (the grid's rebuild waits on it); and the stand-in
// advertisements, which reward every request.
#pragma once

#include <memory>
#include <string>

#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/UI/Home/CardView/CardView.h"
#include "Hotfix/UI/support/ScreenPages.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "engine/UI/TextGraphic.h"

namespace cardtest {

inline const char* kCardAtlas = R"({"name": "Card", "sprites": [
    {"name": "UI_cp_level0", "size": [96, 48]}, {"name": "UI_cp_level2", "size": [96, 48]},
    {"name": "UI_card_corner1", "size": [64, 64]}]})";
inline const char* kMainAtlas = R"({"name": "Main", "sprites": [
    {"name": "UI_main2_gashapon0", "size": [200, 200]}, {"name": "UI_main2_gashapon1", "size": [200, 200]},
    {"name": "UI_main2_gashapon2", "size": [200, 200]}, {"name": "UI_main2_gashapon3", "size": [200, 200]}]})";

class CardScreensFixture : public screenstest::ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        using collection::Cells;
        auto item = [](int id, int type, const char* name, const char* icon) {
            return Cells{{"ID", std::to_string(id)}, {"Type", std::to_string(type)}, {"Quality", "1"}, {"Name", name},
                         {"Icon", icon}, {"Description", std::string(name) + " text"}};
        };
        ASSERT_TRUE(Hotfix::ItemConfig().Deserialize(configrows::Rows<Hotfix::ItemDef>(
            {item(1, 1, "Gold", "icon_item_1"), item(2, 1, "Gems", "icon_item_2"), item(3, 1, "Ticket", "icon_item_3"),
             item(21, 1, "Attack Door", "icon_item_21"), item(22, 1, "Double Exp", "icon_item_22"),
             item(301, 3, "Pet 301", "icon_item_1"), item(302, 3, "Pet 302", "icon_item_1"), item(303, 3, "Pet 303", "icon_item_2")})));
        // Quality 0 only: every pick draws a card (301 or 302).
        ASSERT_TRUE(configrows::LoadGlobal({{"MaxChapter", "40"}, {"CollectAdNum", "5"}, {"InitialItem", "1,500|2,50"},
                                            {"CollectQualityWeight", "1|0|0|0"}, {"CardAdFragTimes", "2|2|2|2"}}));
        loader->Put("Atlas/Card.spriteAtlas", engine::AssetKind::Atlas, kCardAtlas);
        loader->Put("Atlas/Main.spriteAtlas", engine::AssetKind::Atlas, kMainAtlas);
        BaseLib::TimeUtil::SetClockForTests(
            [] { return kDeviceNow + static_cast<int64_t>(engine::Time::UnscaledTime() * 1000.0); });
        ads = StartStandInAds();
    }
    void TearDown() override {
        ClosePage();
        Hotfix::AdsModel::ResetForTests();
        BaseLib::AdSDK::ResetForTests();
        ScreensFixture::TearDown();
    }

    // The card page under the top root, shown as the home window shows its tab.
    Hotfix::CardView& OpenPage() { return screenstest::OpenPage(page); }
    // The page hidden, dropped and its layout destroyed, as the home window's end would.
    void ClosePage() { screenstest::ClosePage(page); }
    static engine::GameObject* Child(const Hotfix::UIBaseView& view, const std::string& path) {
        engine::Transform* t = view.DisplayObject()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static std::string Text(const Hotfix::UIBaseView& view, const std::string& path) {
        engine::GameObject* go = Child(view, path);
        auto* text = go ? go->GetComponent<engine::TextGraphic>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    static bool Shown(const Hotfix::UIBaseView& view, const std::string& path) {
        engine::GameObject* go = Child(view, path);
        return go && go->ActiveInHierarchy();
    }
    static bool Grey(const Hotfix::UIBaseView& view, const std::string& path) {
        engine::GameObject* go = Child(view, path);
        auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image && image->GetMaterial() && image->GetMaterial()->Name() == "Gray";
    }
    static float Fill(const Hotfix::UIBaseView& view, const std::string& path) {
        engine::GameObject* go = Child(view, path);
        auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image ? image->FillAmount() : -1.0f;
    }
    void TapIn(const Hotfix::UIBaseView& view, const std::string& child) { Tap(PathIn(view, child)); }

    static Hotfix::CardData& CardRecord() { return *Hotfix::LocalDataManager::Instance().CardData; }
    static int32_t Count(int32_t item) { return Hotfix::ItemModel::Instance().GetItemNum(item); }

    std::unique_ptr<Hotfix::CardView> page;
    BaseLib::StandInAdProvider* ads = nullptr;
};

}  // namespace cardtest
