/*
 * Checks that PlayerPreference keeps integers across a restart, which ReloadForTests imitates by
 * dropping the values in memory and reading the saved ones. The fixture points the data root at a
 * temporary folder, so the tests do not touch real preferences.
 */
#include "BaseLib/Utils/PlayerPreference.h"

#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/Preferences.h"

namespace {

using BaseLib::PlayerPreference;

class PlayerPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataRoot(m_tmp.Path());
        // Must follow SetDataRoot, so that values come from the temporary folder and none remain
        // from an earlier test.
        engine::Preferences::ReloadForTests();
    }
    void TearDown() override {
        engine::Preferences::ReloadForTests();
        engine::Paths::ResetToDefaults();
    }
    testfiles::TempFolder m_tmp;
};

TEST_F(PlayerPreferenceTest, StoredIntegersSurviveARestartAfterSave) {
    EXPECT_EQ(PlayerPreference::GetInt("LanguageKey", 10), 10);
    PlayerPreference::SetInt("LanguageKey", 41);
    EXPECT_EQ(PlayerPreference::GetInt("LanguageKey", 10), 41);
    ASSERT_TRUE(PlayerPreference::Save());
    PlayerPreference::SetInt("unsaved", 3);

    engine::Preferences::ReloadForTests();  // as a restart
    EXPECT_EQ(PlayerPreference::GetInt("LanguageKey", 10), 41);
    // Set after the last Save, so it existed in memory only and the default comes back.
    EXPECT_EQ(PlayerPreference::GetInt("unsaved", -1), -1);

    PlayerPreference::DeleteAll();
    EXPECT_EQ(PlayerPreference::GetInt("LanguageKey", 10), 10);
    // The deletion has to be saved as well, or the reload would bring 41 back.
    ASSERT_TRUE(PlayerPreference::Save());
    engine::Preferences::ReloadForTests();
    EXPECT_EQ(PlayerPreference::GetInt("LanguageKey", 10), 10);
}

}  // namespace
