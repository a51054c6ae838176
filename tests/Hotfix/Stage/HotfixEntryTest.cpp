#include "Hotfix/Stage/HotfixEntry.h"

#include <gtest/gtest.h>

#include "BaseLib/HotfixInit/HotFixManager.h"
#include "HotfixFramework/support/ShellFixture.h"
#include "support/LogCapture.h"

namespace {

using Hotfix::StageManager;
using Hotfix::StageType;

class HotfixEntryTest : public shelltest::ShellFixture {
protected:
    void TearDown() override {
        BaseLib::HotFixManager::ResetForTests();
        ShellFixture::TearDown();
    }
};

// What the client does today: start-up hands over, the init stage runs, the login stage says
// plainly that the client stops there; destroying the entry leaves that stage.
TEST_F(HotfixEntryTest, RunsFromTheHandOverToTheLoginStageAndLeavesItOnDestroy) {
    testsupport::LogCapture log;
    Hotfix::HotfixEntry::Install();
    BaseLib::HotFixManager::Load();
    ASSERT_NE(dynamic_cast<Hotfix::HotfixEntry*>(BaseLib::HotFixManager::Entry()), nullptr);
    EXPECT_NE(engine::GameObject::Find("SoundRoot/SoundRunRoot"), nullptr);  // made by the sound manager
    EXPECT_EQ(StageManager::Instance().GetStage(), StageType::None);  // no stage before the first frame

    Frames(1);
    EXPECT_EQ(StageManager::Instance().GetStage(), StageType::InitStage);
    EXPECT_TRUE(engine::Application::RunUntil([] { return StageManager::Instance().GetStage() == StageType::LoginStage; }, 5));
    Frames(2);
    EXPECT_EQ(engine::UITestDriver().Text(kLoadingText),
              "LoginStage: the login window (window 2) is not built yet: the client stops at the login stage");
    EXPECT_GT(static_cast<Hotfix::HotfixEntry*>(BaseLib::HotFixManager::Entry())->DeltaTime(), 0.0f);

    engine::DestroyImmediate(engine::GameObject::Find("HotFixMono"));
    EXPECT_EQ(engine::UITestDriver().Text(kLoadingText), "Loading...");  // the login stage's exit ran
    EXPECT_EQ(StageManager::Instance().CurrentStage(), nullptr);
}

}  // namespace
