/*
 * Checks the device id kept on disk, the settable device values and the choice of system language.
 * Device holds its state in static members, so ResetForTests stands for a restart of the program:
 * what is known afterwards must come from files, the environment or the defaults. The id is stored
 * under the data root of Paths, which the fixture points at a temporary folder.
 */
#include "engine/Platform/Device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "support/TestFiles.h"
#include "engine/Platform/Paths.h"

namespace {

using engine::Device;
using engine::LogType;
using engine::NetworkReachability;
using engine::SystemLanguage;
using testfiles::LogCapture;
using testfiles::ReadText;
using testfiles::TempFolder;
using testfiles::WriteText;

class DeviceTest : public ::testing::Test {
protected:
    // The data root is moved before the reset, so an id asked for in a test is read from and
    // written to the temporary folder, and none is carried over from an earlier test.
    void SetUp() override {
        engine::Paths::SetDataRoot(m_tmp.Path());
        Device::ResetForTests();
    }
    void TearDown() override {
        Device::ResetForTests();
        engine::Paths::ResetToDefaults();
    }
    // Accepts exactly 32 lower-case hex digits; npos means that no other character was found.
    static bool IsHexId(const std::string& s) {
        return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
    }
    // GoogleTest builds a new fixture object for each test, so each starts with a folder of its
    // own. As a member it also outlives TearDown.
    TempFolder m_tmp;
};

TEST_F(DeviceTest, DeviceIdIsMadeOnceStoredAndStableAcrossRestarts) {
    std::string id = Device::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(ReadText(m_tmp / "device_id"), id);
    // The 32 digits and the space make 33 characters; what follows them is not compared here.
    EXPECT_EQ(ReadText(m_tmp / "device_id.copy").substr(0, 33), id + " ");  // the checked second copy
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);
    EXPECT_TRUE(Device::DeviceIdKept());

    Device::ResetForTests();  // as a restart
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);

    // A fresh data root must give a different id, so the id belongs to the stored data and not to
    // the machine.
    TempFolder other;
    engine::Paths::SetDataRoot(other.Path());
    Device::ResetForTests();
    std::string second = Device::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(second));
    EXPECT_NE(second, id);
}

TEST_F(DeviceTest, StoredIdIsReadWithSurroundingWhiteSpace) {
    WriteText(m_tmp / "device_id", "0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

// Text that is not an id is moved aside to a .bad file before a new id takes its place, and this
// is reported once.
TEST_F(DeviceTest, MalformedIdFileIsLoggedKeptAndReplaced) {
    WriteText(m_tmp / "device_id", "not an id");
    LogCapture log;
    std::string id = Device::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(ReadText(m_tmp / "device_id.bad"), "not an id");
    EXPECT_EQ(ReadText(m_tmp / "device_id"), id);
}

TEST_F(DeviceTest, IdThatCannotBeStoredStillHoldsForTheRun) {
    WriteText(m_tmp / "file", "in the way");
    // The data root is now a regular file, so nothing can be created below it. The id then lives
    // in memory, and DeviceIdKept tells callers that it will not last.
    engine::Paths::SetDataRoot(m_tmp / "file");
    LogCapture log;
    std::string id = Device::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);
    EXPECT_FALSE(Device::DeviceIdKept());
}

TEST_F(DeviceTest, HeadlessDefaultsAndSetters) {
    EXPECT_EQ(Device::Platform(), "Linux");
    EXPECT_FALSE(Device::IsMobilePlatform());
    EXPECT_EQ(Device::ApplicationVersion(), "1.0.0");
    EXPECT_EQ(Device::ProductName(), "LaneBattle");
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_EQ(Device::SafeArea(), (engine::Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ViaLocalArea);
    EXPECT_EQ(Device::ClipboardText(), "");

    Device::SetPlatform("Android");
    EXPECT_TRUE(Device::IsMobilePlatform());
    Device::SetApplicationVersion("2.3.4");
    Device::SetProductName("Other");
    EXPECT_EQ(Device::ApplicationVersion(), "2.3.4");
    EXPECT_EQ(Device::ProductName(), "Other");
    Device::SetScreenSize(720, 1280);
    EXPECT_EQ(Device::SafeArea(), (engine::Rect{0, 0, 720, 1280})) << "follows the screen until set";
    Device::SetSafeArea({0, 40, 720, 1200});
    Device::SetScreenSize(1080, 1920);
    // Once set, the safe area no longer follows the screen: it stays 720 by 1200 although the
    // screen went back to 1080 by 1920.
    EXPECT_EQ(Device::SafeArea(), (engine::Rect{0, 40, 720, 1200}));
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    Device::SetClipboardText("复制");
    EXPECT_EQ(Device::ClipboardText(), "复制");

    // The reset has to undo the setters too, or values from one test would leak into the next.
    Device::ResetForTests();
    EXPECT_EQ(Device::Platform(), "Linux");
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ClipboardText(), "");
}

TEST_F(DeviceTest, OpenUrlIsLoggedAndKept) {
    LogCapture log;
    Device::OpenURL("https://example.com/privacy");
    EXPECT_EQ(Device::LastOpenedURL(), "https://example.com/privacy");
    EXPECT_TRUE(log.Contains("Device.OpenURL: https://example.com/privacy"));
}

TEST_F(DeviceTest, QuitSetsTheFlagAndCallsTheHandler) {
    int calls = 0;
    Device::SetQuitHandler([&] { ++calls; });
    EXPECT_FALSE(Device::QuitRequested());
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    EXPECT_EQ(calls, 1);
    // Removes the handler, which refers to the local counter. Quit must work without one, so the
    // count stays at 1.
    Device::SetQuitHandler(nullptr);
    Device::Quit();
    EXPECT_EQ(calls, 1);
}

// Pins the numbers themselves: a language inserted in the middle of the enum would shift those
// after it and change the meaning of stored values. A number outside the enum, such as 99, is
// named Unknown.
TEST(DeviceLanguageTest, NumbersAreThoseStoredInPreferences) {
    EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::French), 14);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Japanese), 22);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Korean), 23);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_STREQ(engine::SystemLanguageName(SystemLanguage::Chinese), "Chinese");
    EXPECT_STREQ(engine::SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_STREQ(engine::SystemLanguageName(SystemLanguage::Hungarian), "Hungarian");
    EXPECT_STREQ(engine::SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

TEST(DeviceLanguageTest, LanguageFromLocaleNames) {
    // The part before the separator gives the language, in either case, as DE_de shows. For
    // Chinese the region or script decides: SG is simplified, HK traditional, and plain zh stays
    // Chinese. An unknown language such as xx falls back to English.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans-CN", SystemLanguage::ChineseSimplified},  {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},      {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},                    {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ko_KR.eucKR", SystemLanguage::Korean},            {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR@euro", SystemLanguage::French},             {"pt-BR", SystemLanguage::Portuguese},
        {"DE_de", SystemLanguage::German},                  {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},               {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},                      {"xx_YY", SystemLanguage::English},
    };
    for (auto& [locale, language] : cases) EXPECT_EQ(Device::LanguageFromLocale(locale), language) << locale;
}

TEST(DeviceLanguageTest, SystemLanguageComesFromTheEnvironmentUntilSet) {
    const char* const vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    // Copied into strings because later setenv calls may invalidate the pointers from getenv. An
    // unset variable is kept apart from an empty one so that it can be unset again.
    for (const char* v : vars) saved.push_back(getenv(v) ? std::optional<std::string>(getenv(v)) : std::nullopt);

    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "ja_JP.UTF-8", 1);
    // A reset follows each change of the environment so that the language is worked out anew.
    Device::ResetForTests();
    EXPECT_EQ(Device::GetSystemLanguage(), SystemLanguage::Japanese);
    // LANG still says Japanese here, so the German result shows that LC_ALL goes first.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    Device::ResetForTests();
    EXPECT_EQ(Device::GetSystemLanguage(), SystemLanguage::German);
    unsetenv("LC_ALL");
    unsetenv("LANG");
    Device::ResetForTests();
    EXPECT_EQ(Device::GetSystemLanguage(), SystemLanguage::English);
    Device::SetSystemLanguage(SystemLanguage::Korean);
    EXPECT_EQ(Device::GetSystemLanguage(), SystemLanguage::Korean);

    // The checks above are EXPECTs, which carry on after a failure, so the variables are put back
    // in that case too.
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            setenv(vars[i], saved[i]->c_str(), 1);
        else
            unsetenv(vars[i]);
    }
    Device::ResetForTests();
}

}  // namespace
