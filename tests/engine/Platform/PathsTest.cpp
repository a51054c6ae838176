/*
 * Checks how Paths chooses the data and content folders: an explicit setting wins over the
 * environment, which wins over the built-in default. The tests change real environment variables,
 * so the fixture saves them first and restores them afterwards. ResetToDefaults drops explicit
 * settings and lets changed variables take effect.
 */
#include "engine/Platform/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using engine::Paths;

// A test that changes a further variable must add it here, or the change stays for later tests.
const char* const kVars[] = {"LB_CONTENT_DIR", "LB_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Saves the environment variables the defaults read and puts them back afterwards.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : kVars) {
            const char* s = getenv(v);
            m_saved.emplace_back(v, s ? std::optional<std::string>(s) : std::nullopt);
        }
        Paths::ResetToDefaults();
    }
    void TearDown() override {
        // The variables go back before the reset, because the defaults are taken from them.
        for (auto& [name, value] : m_saved) Set(name.c_str(), value);
        Paths::ResetToDefaults();
    }
    // No value removes the variable, while an empty string sets it to empty; the data root cases
    // need both.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

struct DataCase {
    std::optional<std::string> lbDataDir, xdgDataHome, home;
    std::string expected;
};

TEST_F(PathsTest, DataRootDefaultFollowsTheEnvironment) {
    // LB_DATA_DIR is used as it is, less the trailing slash, while XDG_DATA_HOME gets /lanebattle
    // added. An empty LB_DATA_DIR counts as unset, and a relative XDG_DATA_HOME is passed over in
    // favour of HOME.
    const DataCase cases[] = {
        {"/x/data/", "/xdg", "/h", "/x/data"},
        {std::nullopt, "/xdg/", "/h", "/xdg/lanebattle"},
        {"", "/xdg", "/h", "/xdg/lanebattle"},
        {std::nullopt, "relative/xdg", "/h", "/h/.local/share/lanebattle"},
        {std::nullopt, std::nullopt, "/h/", "/h/.local/share/lanebattle"},
    };
    for (const DataCase& c : cases) {
        Set("LB_DATA_DIR", c.lbDataDir);
        Set("XDG_DATA_HOME", c.xdgDataHome);
        Set("HOME", c.home);
        Paths::ResetToDefaults();
        EXPECT_EQ(Paths::DataRoot(), c.expected) << c.expected;
        EXPECT_EQ(Paths::PersistentDataPath(), c.expected);
    }
}

TEST_F(PathsTest, ContentRootDefaultIsTheEnvironmentElseBesideTheExecutable) {
    Set("LB_CONTENT_DIR", std::string("/opt/content/"));
    Paths::ResetToDefaults();
    EXPECT_EQ(Paths::ContentRoot(), "/opt/content");

    Set("LB_CONTENT_DIR", std::nullopt);
    Paths::ResetToDefaults();
    std::string exeDir = Paths::ExecutableDirectory();
    // Ties the test to its program's name: engine_tests must lie in the directory found.
    EXPECT_TRUE(std::filesystem::exists(exeDir + "/engine_tests")) << exeDir;
    EXPECT_EQ(Paths::ContentRoot(), exeDir + "/content");
}

TEST_F(PathsTest, SettingsWinOverTheEnvironmentUntilReset) {
    Set("LB_DATA_DIR", std::string("/env/data"));
    Set("LB_CONTENT_DIR", std::string("/env/content"));
    Paths::SetDataRoot("/tmp/some/data//");
    Paths::SetContentRoot("/tmp/some/content/");
    EXPECT_EQ(Paths::DataRoot(), "/tmp/some/data");
    EXPECT_EQ(Paths::PersistentDataPath(), "/tmp/some/data");
    EXPECT_EQ(Paths::ContentRoot(), "/tmp/some/content");
    // Trailing slashes are cut, but the root folder must not become an empty path.
    Paths::SetDataRoot("/");
    EXPECT_EQ(Paths::DataRoot(), "/");

    Paths::ResetToDefaults();
    EXPECT_EQ(Paths::DataRoot(), "/env/data");
    EXPECT_EQ(Paths::ContentRoot(), "/env/content");
}

}  // namespace
