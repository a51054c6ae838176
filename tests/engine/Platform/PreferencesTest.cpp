/*
 * Checks that Preferences keeps typed values in memory, writes them to prefs.json on Save and
 * copes with damaged files and failed writes. Restart drops the values in memory, and the next
 * access reads the file from the current data root. A test can therefore write a file by hand,
 * restart and see how it is loaded. Log captures count the reports, so one problem must not be
 * logged twice.
 */
#include "engine/Platform/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "support/TestFiles.h"
#include "engine/Platform/Paths.h"

namespace {

using engine::LogType;
using engine::Preferences;
using testfiles::FileNames;
using testfiles::LogCapture;
using testfiles::ReadText;
using testfiles::TempFolder;
using testfiles::WriteText;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataRoot(m_tmp.Path());
        Preferences::ReloadForTests();
    }
    // Drops the values of this test, so the next one to use Preferences loads its own file.
    void TearDown() override {
        Preferences::ReloadForTests();
        engine::Paths::ResetToDefaults();
    }
    std::string PrefsPath() const { return m_tmp / "prefs.json"; }
    std::string BadPath() const { return m_tmp / "prefs.json.bad"; }
    static void Restart() { Preferences::ReloadForTests(); }

    TempFolder m_tmp;
};

TEST_F(PreferencesTest, ValuesByTypeWithDefaults) {
    EXPECT_EQ(Preferences::GetInt("n", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("f", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("s", "none"), "none");
    EXPECT_FALSE(Preferences::HasKey("n"));

    Preferences::SetInt("n", 3);
    Preferences::SetFloat("f", 0.25f);
    Preferences::SetString("s", "文本");
    EXPECT_EQ(Preferences::GetInt("n", 7), 3);
    EXPECT_EQ(Preferences::GetFloat("f", 1.5f), 0.25f);
    EXPECT_EQ(Preferences::GetString("s", "none"), "文本");
    EXPECT_TRUE(Preferences::HasKey("n"));

    // A key holds one type: asking for another answers the default; setting another replaces it.
    EXPECT_EQ(Preferences::GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("n", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("s", -1), -1);
    // Setting a key with another type replaces the number, so GetInt now answers its default.
    Preferences::SetString("n", "now text");
    EXPECT_EQ(Preferences::GetInt("n", -1), -1);
    EXPECT_EQ(Preferences::GetString("n"), "now text");

    Preferences::DeleteKey("n");
    EXPECT_FALSE(Preferences::HasKey("n"));
    EXPECT_TRUE(Preferences::HasKey("f"));
    Preferences::DeleteKey("missing");
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("f"));
    EXPECT_FALSE(Preferences::HasKey("s"));
}

TEST_F(PreferencesTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    Preferences::SetInt("max", std::numeric_limits<int32_t>::max());
    Preferences::SetInt("min", std::numeric_limits<int32_t>::min());
    // Compared exactly after the restart, so the file must hold enough digits to give back the
    // same float, down to the smallest denormal.
    Preferences::SetFloat("tenth", 0.1f);
    Preferences::SetFloat("whole", 2.0f);
    Preferences::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    Preferences::SetString("zh", "简体中文");
    Preferences::SetString("empty", "");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("unsaved", 1);
    Restart();

    EXPECT_EQ(Preferences::GetInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Preferences::GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Preferences::GetFloat("tenth", 0), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole", 0), 2.0f);
    // 2.0 must be written so that it differs from the integer 2, or it would come back as an int
    // and GetFloat would answer its default.
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1) << "a whole float stays a float";
    EXPECT_EQ(Preferences::GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Preferences::GetString("zh"), "简体中文");
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_FALSE(Preferences::HasKey("unsaved"));

    // Deleting works in memory like setting does; Save is what makes it last.
    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("max"));
}

TEST_F(PreferencesTest, LoadsFromTheDataRootOfTheMomentAndCreatesIt) {
    TempFolder other;
    std::string nested = other / "deeper/data";
    engine::Paths::SetDataRoot(nested);
    Restart();
    EXPECT_EQ(Preferences::FilePath(), nested + "/prefs.json");
    Preferences::SetInt("k", 5);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(std::filesystem::exists(nested + "/prefs.json"));

    engine::Paths::SetDataRoot(m_tmp.Path());
    Restart();
    // The key was saved under the other root, so it must not appear here; a value left in memory
    // would.
    EXPECT_FALSE(Preferences::HasKey("k"));
}

TEST_F(PreferencesTest, SaveLeavesNoTemporaryAndAStaleOneDoesNotMatter) {
    Preferences::SetInt("k", 1);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(FileNames(m_tmp.Path()), std::vector<std::string>{"prefs.json"});

    // A crash in the middle of an earlier save left a half-written temporary file behind.
    WriteText(m_tmp / "prefs.json.tmpAbC123", "{\"k\": 99, \"half");
    // The stale file holds k = 99, so reading 1 shows that just prefs.json is loaded.
    Restart();
    EXPECT_EQ(Preferences::GetInt("k", 0), 1);
    Preferences::SetInt("k", 2);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("k", 0), 2);
}

TEST_F(PreferencesTest, ACorruptFileIsLoggedKeptAsBadCopyAndReplacedOnlyBySave) {
    // A cut-off object, valid JSON that is not an object, an empty file and bytes that are not
    // UTF-8 are all treated as corrupt.
    const std::string cases[] = {"{\"k\": 1,", "[1, 2]", "\"text\"", "", "\xff\xfe garbage"};
    for (const std::string& content : cases) {
        // Without this the copy from the previous case could be mistaken for the one this case has
        // to make.
        std::filesystem::remove(BadPath());
        WriteText(PrefsPath(), content);
        Restart();
        // Starting the capture after Restart still catches the error, because the file is read at
        // the first access, the GetInt below.
        LogCapture log;
        EXPECT_EQ(Preferences::GetInt("k", -5), -5) << content;
        EXPECT_EQ(log.Count(LogType::Error), 1) << content;
        EXPECT_EQ(ReadText(BadPath()), content);
        EXPECT_EQ(ReadText(PrefsPath()), content) << "not touched before Save";

        Preferences::SetInt("k", 8);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(ReadText(BadPath()), content) << "the copy stays";
        Restart();
        EXPECT_EQ(Preferences::GetInt("k", 0), 8);
    }
}

// Booleans, null and arrays have no matching type, 1e300 is too large for a float and 5000000000
// exceeds the int32 maximum of 2147483647. The valid entries around them must still load.
TEST_F(PreferencesTest, EntriesOfUnknownTypesAreSkippedAndLogged) {
    const std::string content =
        R"({"a": 1, "b": true, "c": "x", "d": 1e300, "e": 5000000000, "f": 1.5, "g": null, "h": [1]})";
    // No restart is needed, as nothing has been read since SetUp.
    WriteText(PrefsPath(), content);
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("a", 0), 1);
    EXPECT_EQ(Preferences::GetString("c"), "x");
    EXPECT_EQ(Preferences::GetFloat("f", 0), 1.5f);
    for (const char* k : {"b", "d", "e", "g", "h"}) EXPECT_FALSE(Preferences::HasKey(k)) << k;
    // One message names all five skipped keys, and the whole file is copied so that their values
    // can still be found.
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("b, d, e, g, h"));
    EXPECT_EQ(ReadText(BadPath()), content);
}

TEST_F(PreferencesTest, AFailedSaveIsLoggedAndKeepsTheValues) {
    WriteText(m_tmp / "file", "in the way");
    engine::Paths::SetDataRoot(m_tmp / "file");
    Restart();
    LogCapture log;
    Preferences::SetInt("k", 4);
    EXPECT_FALSE(Preferences::Save());
    // Covers the first access as well as the save: a data root that cannot hold a file is reported
    // by Save alone.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(Preferences::GetInt("k", 0), 4);
}

TEST_F(PreferencesTest, UnwritableValuesDoNotBreakTheSave) {
    LogCapture log;
    // The byte 0xff is never valid in UTF-8. It comes back as U+FFFD, the three bytes EF BF BD,
    // and the text before it is kept.
    Preferences::SetString("bytes", "ok\xff");
    // JSON has no form for NaN or infinity, so these two are left out of the file while the save
    // as a whole succeeds.
    Preferences::SetFloat("nan", std::nanf(""));
    Preferences::SetFloat("inf", std::numeric_limits<float>::infinity());
    Preferences::SetInt("n", 1);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    Restart();
    EXPECT_EQ(Preferences::GetString("bytes"), "ok\xEF\xBF\xBD");
    EXPECT_FALSE(Preferences::HasKey("nan"));
    EXPECT_FALSE(Preferences::HasKey("inf"));
    EXPECT_EQ(Preferences::GetInt("n", 0), 1);
}

}  // namespace
