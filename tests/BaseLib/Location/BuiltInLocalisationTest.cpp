// The client's content module path on the built-in content that the build makes (<build>/content):
// the atlas index and the atlases, the language tables of the five languages and their font load
// from the content packages.
#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/Location/LanguageConfig.h"
#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/ResLoader/BundleResLoader.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/Preferences.h"

namespace {

using BaseLib::LocationManager;
using BaseLib::SpriteAtlasMgr;

// Runs against the real built content, but keeps the preferences in the fixture's temporary
// folder, so that a language saved elsewhere cannot decide which table is loaded.
class BuiltInLocalisationTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The content folder lies beside the executable's folder. The path is normalised before
        // use, so /b/bin/../content becomes /b/content.
        const std::filesystem::path content =
            std::filesystem::path(engine::Paths::ExecutableDirectory()) / ".." / "content";
        // A fatal failure in SetUp makes the test framework skip the test body, so a build without
        // content gives this one message and not a row of failed loads.
        ASSERT_TRUE(std::filesystem::exists(content / "Android/Ver.dis"))
            << "the built-in content is missing at " << content << " (build the target \"content\")";
        BaseLib::AssetBundleConst::SetBuiltInFolder(content.lexically_normal().string());
        engine::Paths::SetDataRoot((temp / "prefs").string());
        // The preferences are read again once the data root has changed, so values held from the
        // former root do not carry over.
        engine::Preferences::ReloadForTests();
        Reset();
    }
    void TearDown() override {
        Reset();
        engine::Preferences::ReloadForTests();
        engine::Paths::ResetToDefaults();
        ContentFixture::TearDown();
    }
    // These managers keep static state that outlives a test, so it is cleared both before and
    // after.
    static void Reset() {
        LocationManager::ResetForTests();
        SpriteAtlasMgr::ResetForTests();
        BaseLib::LanguageConfig::ClearForTests();
        engine::Sprite::SetResolver({});
    }
};

TEST_F(BuiltInLocalisationTest, TheAtlasIndexTheLanguageTablesAndTheFontLoad) {
    BaseLib::ResourceManager::SetLoader(std::make_shared<BaseLib::BundleResLoader>());
    // Starts before the manager does, so the error check at the end covers start-up as well as the
    // loads.
    contenttest::LogCapture log;
    ASSERT_TRUE(InitMgr(false));

    // As the init stage does it: the atlas index, then the localisation.
    auto index = SpriteAtlasMgr::Instance().ReloadAtlasInfo();
    ASSERT_TRUE(Await(index));
    EXPECT_EQ(SpriteAtlasMgr::GetAtlasName("btn_yellow"), "Common");
    EXPECT_EQ(SpriteAtlasMgr::GetAtlasName("hp_red"), "Game");

    // The fresh preferences hold no saved choice, so the device language decides. It is reported
    // as 40, which is adjusted to 6, the number expected below.
    engine::Device::SetSystemLanguage(engine::SystemLanguage::ChineseSimplified);
    auto& loc = LocationManager::Instance();
    auto load = loc.LoadConfigAndFontAsync();
    ASSERT_TRUE(Await(load));
    EXPECT_EQ(loc.CurLanguage(), 6);
    ASSERT_NE(loc.CurrentUseFont(), nullptr);
    EXPECT_EQ(loc.CurrentUseFont()->Name(), "HYQiHei-80W");
    EXPECT_EQ(loc.GetLanguage(1), "确定");
    EXPECT_EQ(loc.FormatLanguage(3, engine::MakeArgs(5)), "第5关");
    // Five rows, with the IDs 1 to 5. The test uses 1 for the confirm text, 3 for the level
    // pattern, 4 for the gold pattern and 5 for the language's own name.
    EXPECT_EQ(BaseLib::LanguageConfig::GetDefDic().Size(), 5u);

    // Every language's table, by its language.
    struct Case {
        int32_t language;
        const char* ok;
        const char* gold;
    };
    // The order matters. Language 6 is current already and switching to the current language does
    // nothing, so the list starts with another one. It ends with 6, which the title_cn check
    // further down relies on.
    for (const Case& c : {Case{10, "OK", "Ann got 3 gold"}, Case{41, "確定", "Ann獲得了3金幣"},
                          Case{23, "확인", "Ann님이 골드 3개를 획득했습니다"}, Case{22, "決定", "Annは3ゴールドを獲得した"},
                          Case{6, "确定", "Ann获得了3金币"}}) {
        loc.SwitchLanguage(c.language);
        ASSERT_TRUE(assettest::RunUntil([&] { return !loc.IsSwitching(); }));
        EXPECT_EQ(loc.CurLanguage(), c.language);
        EXPECT_EQ(loc.GetLanguage(1), c.ok) << c.language;
        EXPECT_EQ(loc.FormatLanguage(4, engine::MakeArgs("Ann", 3)), c.gold) << c.language;
        // Row 5 comes from the table and the other value from the manager's own list, so this
        // keeps the two in agreement.
        EXPECT_EQ(loc.GetLanguage(5), loc.GetCurLanguageSpec()) << c.language;
        EXPECT_NE(loc.CurrentUseFont(), nullptr);
    }

    // The atlases: a picture by name, one by atlas, a localised one.
    auto byName = SpriteAtlasMgr::Instance().LoadSprite(std::string("btn_yellow"));
    auto sprite = Await(byName);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Size(), (engine::Vector2{300, 120}));
    auto byAtlas = SpriteAtlasMgr::Instance().LoadSprite("Game", "hp_bg");
    sprite = Await(byAtlas);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->HasBorder());
    // The caller leaves out the language suffix; with language 6 current, "title" becomes
    // "title_cn".
    auto localised = loc.LoadLocationSprite("title");
    sprite = Await(localised);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "title_cn");
    // Every listed picture is in its atlas.
    for (const auto& [png, atlas] : *SpriteAtlasMgr::AtlasDict()) {
        // The dictionary maps picture to atlas, while the call takes the atlas first.
        auto task = SpriteAtlasMgr::Instance().LoadSprite(atlas, png);
        EXPECT_NE(Await(task), nullptr) << atlas << "/" << png;
    }
    EXPECT_FALSE(log.AnyError()) << log.All();
    EXPECT_TRUE(Mgr().IsBundleLoaded("atlas"));
    EXPECT_TRUE(Mgr().IsBundleLoaded("fonts"));
    EXPECT_TRUE(Mgr().IsBundleLoaded("config"));
}

}  // namespace
