/*
 * Checks how a language is chosen, loaded and switched. The saved choice, or else the device
 * language, is adjusted to one of five supported numbers, which picks the table and the picture
 * suffix and is stored again. A load fetches the font and then the table; a switch does so across
 * frames, so the tests run frames until it ends or hold a file back to stop it halfway. A missing
 * file is tolerated, while a damaged table makes the load fail.
 */
#include "BaseLib/Location/LocationManager.h"

#include <gtest/gtest.h>

#include "BaseLib/Location/LocationFixture.h"
#include "BaseLib/Utils/PlayerPreference.h"
#include "engine/Platform/Device.h"

namespace {

using BaseLib::LocationManager;
using BaseLib::PlayerPreference;
using engine::SystemLanguage;
using loctest::TablePath;

class LocationManagerTest : public loctest::LocationFixture {};

TEST_F(LocationManagerTest, AdjustLanguageKeepsTheFiveAndMapsTheRest) {
    // Besides the five that map to themselves, 40 is the one input that becomes 6. The others
    // tried here, among them zero, a negative and a far too large number, become 10.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {6, 6}, {10, 10}, {22, 22}, {23, 23}, {41, 41}, {40, 6}, {14, 10}, {0, 10}, {42, 10}, {-1, 10}, {1000, 10}};
    for (auto [in, out] : cases) EXPECT_EQ(LocationManager::AdjustLanguage(in), out) << in;
    engine::Device::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(LocationManager::GetSystemLanguage(), 40);  // not adjusted
}

TEST_F(LocationManagerTest, TheSavedChoiceElseTheDeviceLanguagePicksTableSuffixAndFont) {
    struct Case {
        int32_t saved;  // -1: none
        SystemLanguage device;
        int32_t language;
        const char* table;
        const char* ext;
        const char* first;
    };
    // A saved number comes before the device even when it is not supported: 99 on a Chinese device
    // is adjusted to 10 and gives English, not Chinese. A saved 40 becomes 6 in the same way.
    for (const Case& c : {Case{-1, SystemLanguage::ChineseSimplified, 6, "Lang_CN", "_cn", "确定"},
                          Case{-1, SystemLanguage::French, 10, "Lang_EN", "_en", "OK"},
                          Case{-1, SystemLanguage::Japanese, 22, "Lang_JPN", "_jp", "決定"},
                          Case{-1, SystemLanguage::Korean, 23, "Lang_HN", "_hn", "확인"},
                          Case{41, SystemLanguage::English, 41, "Lang_HK", "_hk", "確定"},
                          Case{40, SystemLanguage::Japanese, 6, "Lang_CN", "_cn", "确定"},
                          Case{99, SystemLanguage::Chinese, 10, "Lang_EN", "_en", "OK"}}) {
        SCOPED_TRACE(c.table);
        ResetManagers();
        // The load at the end of each round stores its language, which would count as the saved
        // choice in the next round.
        engine::Preferences::DeleteAll();
        if (c.saved >= 0) PlayerPreference::SetInt(LocationManager::LANG_KEY, c.saved);
        engine::Device::SetSystemLanguage(c.device);
        // The loader is shared by the rounds and the managers' reset does not clear its list,
        // which is compared as a whole below.
        loader->asked.clear();

        // Neither the saved choice nor the device language counts before the load; until then the
        // default holds.
        EXPECT_EQ(Loc().CurLanguage(), LocationManager::kDefaultLanguage);
        EXPECT_EQ(Loc().LocationImageExt(), "_cn");
        ASSERT_TRUE(LoadLanguage());
        EXPECT_EQ(Loc().CurLanguage(), c.language);
        EXPECT_EQ(Loc().LocationImageExt(), c.ext);
        // Fixes the order, font before table, and shows that no other language's table is asked
        // for.
        EXPECT_EQ(loader->asked, (std::vector<std::string>{loctest::kFontPath, TablePath(c.table)}));
        ASSERT_NE(Loc().CurrentUseFont(), nullptr);
        EXPECT_EQ(Loc().CurrentUseFont()->Name(), "HYQiHei-80W");
        EXPECT_EQ(Loc().GetLanguage(1), c.first);
        // The adjusted choice is stored and saved at once.
        EXPECT_EQ(PlayerPreference::GetInt(LocationManager::LANG_KEY, -1), c.language);
        // Drops the values held in memory, so the next read shows that the choice was really
        // written out and not just set.
        engine::Preferences::ReloadForTests();
        EXPECT_EQ(PlayerPreference::GetInt(LocationManager::LANG_KEY, -1), c.language);
    }
}

TEST_F(LocationManagerTest, LookUpsAndFormatting) {
    engine::Device::SetSystemLanguage(SystemLanguage::English);
    ASSERT_TRUE(LoadLanguage());
    contenttest::LogCapture log;
    EXPECT_EQ(Loc().GetLanguage(2), "Cancel");
    // An unknown ID gives the number followed by a fixed mark, so a gap in the table shows up on
    // screen with its ID.
    EXPECT_EQ(Loc().GetLanguage(123), "123缺失");
    EXPECT_EQ(Loc().GetLanguage(-5), "-5缺失");
    EXPECT_EQ(Loc().FormatLanguage(3), "Level {0}");  // no arguments: as stored
    EXPECT_EQ(Loc().FormatLanguage(3, engine::MakeArgs(12)), "Level 12");
    EXPECT_EQ(Loc().FormatLanguage(4, engine::MakeArgs("Ann", 250)), "Ann got 250 gold");
    EXPECT_EQ(Loc().FormatLanguage(123, engine::MakeArgs(1)), "123缺失");
    // Has to stand before the calls with too few arguments, as those write this very message and
    // the capture keeps collecting.
    EXPECT_FALSE(log.Contains("bad format item"));
    // Too few arguments: the missing ones stay as written, nothing past the list is read.
    EXPECT_EQ(Loc().FormatLanguage(4, engine::MakeArgs("Ann")), "Ann got {1} gold");
    EXPECT_EQ(Loc().FormatLanguage(3, engine::Args{}), "Level {0}");
    EXPECT_TRUE(log.Contains("LocationManager.FormatLanguage() => text 4 has a bad format item for 1 argument(s)"))
        << log.All();
}

TEST_F(LocationManagerTest, ABadPlaceholderInTheTableDoesNotBreakFormatting) {
    // Replaces the fixture's English table, so the IDs 1 to 4 mean other texts in this test.
    loader->Put(TablePath("Lang_EN"), engine::AssetKind::Bytes,
                loctest::LanguageRows({{1, "{0} of {9}"}, {2, "open {0"}, {3, "{name}"}, {4, "}{0}{"}}));
    engine::Device::SetSystemLanguage(SystemLanguage::English);
    ASSERT_TRUE(LoadLanguage());
    const auto args = engine::MakeArgs("a");
    EXPECT_EQ(Loc().FormatLanguage(1, args), "a of {9}");
    EXPECT_EQ(Loc().FormatLanguage(2, args), "open {0");
    EXPECT_EQ(Loc().FormatLanguage(3, args), "{name}");
    // The stray braces at both ends are kept, and the good item between them is still filled.
    EXPECT_EQ(Loc().FormatLanguage(4, args), "}a{");
}

TEST_F(LocationManagerTest, SupportedLanguagesAndTheCurrentName) {
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {10, "English"}, {6, "简体中文"}, {41, "繁體中文"}, {23, "한국어"}, {22, "日本語"}};
    // Asked before any load, so the names do not come from a table. The order is part of the check
    // and is not by number.
    EXPECT_EQ(Loc().GetSupportLanguages(), expected);
    EXPECT_EQ(Loc().GetCurLanguageSpec(), "简体中文");  // 6 before the first load
    engine::Device::SetSystemLanguage(SystemLanguage::Korean);
    ASSERT_TRUE(LoadLanguage());
    EXPECT_EQ(Loc().GetCurLanguageSpec(), "한국어");
}

TEST_F(LocationManagerTest, AMissingFontLeavesNoFontAndAMissingTableKeepsThePreviousRows) {
    engine::Device::SetSystemLanguage(SystemLanguage::English);
    ASSERT_TRUE(LoadLanguage());
    ASSERT_NE(Loc().CurrentUseFont(), nullptr);
    // The first load succeeded, so there is something to lose: the old font is let go, while the
    // old rows stay so that texts remain readable.
    loader->Remove(loctest::kFontPath);
    loader->Remove(TablePath("Lang_JPN"));
    Switch(22);
    // The language and the suffix move on although both files are gone, so the current language
    // can differ from the rows in use.
    EXPECT_EQ(Loc().CurLanguage(), 22);
    EXPECT_EQ(Loc().LocationImageExt(), "_jp");
    EXPECT_EQ(Loc().CurrentUseFont(), nullptr);
    EXPECT_EQ(Loc().GetLanguage(1), "OK");  // still the English rows
    // An empty file counts as missing too.
    loader->Put(TablePath("Lang_CN"), engine::AssetKind::Bytes, "");
    Switch(6);
    EXPECT_EQ(Loc().GetLanguage(1), "OK");
}

TEST_F(LocationManagerTest, WithoutAnyTableEveryLookUpShowsTheMissingMark) {
    loader->Remove(TablePath("Lang_EN"));
    engine::Device::SetSystemLanguage(SystemLanguage::English);
    // A missing table does not fail the load. With no earlier rows to fall back on, the look-ups
    // give the mark.
    ASSERT_TRUE(LoadLanguage());
    EXPECT_EQ(Loc().GetLanguage(1), "1缺失");
}

TEST_F(LocationManagerTest, ADamagedTableFailsTheLoad) {
    std::string rows = loctest::LanguageRows({{1, "OK"}, {2, "Cancel"}});
    // Cuts the last three of the six bytes of "Cancel". The length field of row 2 still says 6, so
    // reading fails there, after row 1 was stored.
    loader->Put(TablePath("Lang_EN"), engine::AssetKind::Bytes, rows.substr(0, rows.size() - 3));
    engine::Device::SetSystemLanguage(SystemLanguage::English);
    contenttest::LogCapture log;
    EXPECT_FALSE(LoadLanguage());
    EXPECT_TRUE(log.Contains("the language table Config/Config0/Lang_EN.bytes could not be read")) << log.All();
    EXPECT_EQ(Loc().GetLanguage(1), "OK");  // the rows before the damage stay
    EXPECT_EQ(Loc().GetLanguage(2), "2缺失");
    // A table the content lists but cannot give (its package is damaged) fails too.
    loader->Damage(TablePath("Lang_EN"));
    // Unlike a removed table, which the load accepts, one that is listed but cannot be loaded
    // gives false.
    EXPECT_FALSE(LoadLanguage());
    EXPECT_TRUE(log.Contains("the language table Config/Config0/Lang_EN.bytes is listed in the content but cannot be "
                             "loaded"));
    EXPECT_EQ(BaseLib::LocationManager::LanguageTablePath(10), TablePath("Lang_EN"));
}

TEST_F(LocationManagerTest, SwitchingToTheCurrentLanguageDoesNothing) {
    engine::Device::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    ASSERT_TRUE(LoadLanguage());
    EXPECT_EQ(Loc().CurLanguage(), 6);
    PlayerPreference::SetInt(LocationManager::LANG_KEY, 77);  // would be overwritten by a load
    const int loads = loader->TotalLoads();
    Loc().SwitchLanguage(40);  // adjusts to 6
    Loc().SwitchLanguage(6);
    EXPECT_FALSE(Loc().IsSwitching());
    // Gives a load started by mistake the time to show up in the count and to overwrite the 77.
    engine::Application::RunFrames(3);
    EXPECT_EQ(loader->TotalLoads(), loads);
    EXPECT_EQ(PlayerPreference::GetInt(LocationManager::LANG_KEY, -1), 77);
}

TEST_F(LocationManagerTest, WhenSwitchesOverlapTheLatestDecides) {
    engine::Device::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    ASSERT_TRUE(LoadLanguage());
    // Holding the file lets the test choose the order of completion: the switch started first ends
    // last.
    loader->Hold(TablePath("Lang_EN"));
    Loc().SwitchLanguage(10);
    // Waits until the English table has been asked for, so that the first switch is truly under
    // way when the second one starts.
    ASSERT_TRUE(assettest::RunUntil([&] { return loader->Loads(TablePath("Lang_EN")) == 1; }));
    Loc().SwitchLanguage(22);  // finishes while the English table is still on its way
    ASSERT_TRUE(assettest::RunUntil([&] { return Loc().GetLanguage(1) == "決定"; }));
    // The wanted rows are in place, yet the older switch is still waiting for its file, so the
    // flag covers it as well as the latest.
    EXPECT_TRUE(Loc().IsSwitching());
    loader->Release(TablePath("Lang_EN"));
    // The late English table arrives in these frames and must change neither the rows nor the
    // language or suffix.
    engine::Application::RunFrames(3);
    EXPECT_FALSE(Loc().IsSwitching());
    EXPECT_EQ(Loc().CurLanguage(), 22);
    EXPECT_EQ(Loc().GetLanguage(1), "決定");
    EXPECT_EQ(Loc().LocationImageExt(), "_jp");
}

TEST_F(LocationManagerTest, ASwitchRunningWhenTheManagerGoesIsDropped) {
    loader->Hold(TablePath("Lang_EN"));
    // The default is 6, so 10 is a real change and starts loading without a first load.
    Loc().SwitchLanguage(10);
    ASSERT_TRUE(assettest::RunUntil([&] { return loader->Loads(TablePath("Lang_EN")) == 1; }));
    // The manager goes while its table is still held, so the release below delivers a result that
    // nobody should take up.
    LocationManager::ResetForTests();
    loader->Release(TablePath("Lang_EN"));
    engine::Application::RunFrames(3);
    EXPECT_EQ(Loc().CurLanguage(), LocationManager::kDefaultLanguage);
    // The rows are kept outside the manager, so a fresh manager alone would not prove this: no
    // rows means that the late table was not read in.
    EXPECT_EQ(BaseLib::LanguageConfig::GetDefDic().Size(), 0u);
}

}  // namespace
