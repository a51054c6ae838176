/*
 * Checks what DeviceUtil answers when no mini-game host is present: fixed results for the host
 * checks, immediate negative callbacks for the host queries, and calls passed on to engine::Device
 * for the platform, clipboard and quit request. Both classes keep static state, so the fixture
 * resets them around each test. The tests set state through one class and read the effect back
 * through the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseLib/SDK/DeviceUtil.h"
#include "engine/Platform/Device.h"
#include "engine/Platform/Paths.h"
#include "support/TestFiles.h"

namespace {

using BaseLib::DeviceUtil;

class DeviceUtilTest : public ::testing::Test {
protected:
    // Resetting here as well as in TearDown keeps out state left behind by tests of other fixtures
    // in the same process.
    void SetUp() override {
        engine::Paths::SetDataRoot(m_tmp.Path());
        engine::Device::ResetForTests();
        DeviceUtil::ResetForTests();
    }
    void TearDown() override {
        DeviceUtil::ResetForTests();
        engine::Device::ResetForTests();
        engine::Paths::ResetToDefaults();
    }
    testfiles::TempFolder m_tmp;
};

TEST_F(DeviceUtilTest, EveryHostCheckAnswersAsOnAPhone) {
    // Each function pointer is paired with its name, since a bare pointer would leave a failure
    // message without a clue to the check.
    const std::vector<std::pair<const char*, bool (*)()>> no = {
        {"IsInWxGame", &DeviceUtil::IsInWxGame},     {"IsInDyGame", &DeviceUtil::IsInDyGame},
        {"IsInH5Game", &DeviceUtil::IsInH5Game},     {"IsInAliPayGame", &DeviceUtil::IsInAliPayGame},
        {"IsDouYinLite", &DeviceUtil::IsDouYinLite}, {"OpenFromSideBar", &DeviceUtil::OpenFromSideBar},
        {"IsEditor", &DeviceUtil::IsEditor},         {"IsDebug", &DeviceUtil::IsDebug},
    };
    for (auto [name, check] : no) EXPECT_FALSE(check()) << name;
    EXPECT_TRUE(DeviceUtil::IsMaskAds());
    EXPECT_EQ(DeviceUtil::GetSchema(), 0);
    EXPECT_EQ(DeviceUtil::GetPlatform(), 2);
    EXPECT_EQ(DeviceUtil::GetFeedGame(), 0);
    // The stubs do nothing.
    DeviceUtil::OpenSideBar();
    DeviceUtil::SetAppShowAction([] { FAIL() << "never called"; });
    DeviceUtil::ReportScene(1001);
    DeviceUtil::NavigateToMiniProgram();
}

TEST_F(DeviceUtilTest, HostQueriesAnswerNoAtOnceAndTheSubscribeRequestNever) {
    std::vector<bool> answers;
    DeviceUtil::ContainSideBar([&](bool v) { answers.push_back(v); });
    DeviceUtil::CheckFeedSubscribe([&](bool v) { answers.push_back(v); });
    // No frame has run, so both callbacks were called before their functions returned.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    DeviceUtil::RequestFeedSubscribe([&](bool v) { answers.push_back(v); });
    DeviceUtil::ContainSideBar(nullptr);
    DeviceUtil::CheckFeedSubscribe(nullptr);
    // Still two answers: RequestFeedSubscribe did not call back, and the null callbacks were
    // accepted.
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(DeviceUtilTest, DeviceIdIsTheOpenIdWhenThereIsOneElseTheDeviceIdentifier) {
    const std::string device = engine::Device::DeviceUniqueIdentifier();
    EXPECT_FALSE(DeviceUtil::GetOpenId().has_value());
    EXPECT_FALSE(DeviceUtil::HasOpenId());
    EXPECT_EQ(DeviceUtil::GetDeviceId(), device);

    DeviceUtil::SetOpenId("open-42");
    EXPECT_TRUE(DeviceUtil::HasOpenId());
    EXPECT_EQ(DeviceUtil::GetOpenId(), "open-42");
    EXPECT_EQ(DeviceUtil::GetDeviceId(), "open-42");

    // An empty id is stored but does not count as one: GetOpenId holds a value, while HasOpenId is
    // false and GetDeviceId falls back to the device identifier.
    DeviceUtil::SetOpenId("");
    EXPECT_FALSE(DeviceUtil::HasOpenId());
    EXPECT_EQ(DeviceUtil::GetOpenId(), "");
    EXPECT_EQ(DeviceUtil::GetDeviceId(), device);
}

TEST_F(DeviceUtilTest, PlatformClipboardQuitAndDebugFlag) {
    for (auto [platform, mobile] :
         std::vector<std::pair<const char*, bool>>{{"Android", true}, {"iOS", true}, {"Linux", false}}) {
        engine::Device::SetPlatform(platform);
        EXPECT_EQ(DeviceUtil::IsMobilePlatform(), mobile) << platform;
    }
    DeviceUtil::SetClipboardData("邀请码 A1");
    EXPECT_EQ(engine::Device::ClipboardText(), "邀请码 A1");
    EXPECT_FALSE(engine::Device::QuitRequested());
    DeviceUtil::Quit();
    EXPECT_TRUE(engine::Device::QuitRequested());
    DeviceUtil::SetIsDebug(true);
    EXPECT_TRUE(DeviceUtil::IsDebug());
}

}  // namespace
