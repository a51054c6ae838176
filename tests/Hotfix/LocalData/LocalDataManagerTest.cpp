/*
 * Checks that the log-in document's records are handed out as pointers into the one shared
 * document, and that the sound switches are read from it when they are needed.
 */
#include "Hotfix/LocalData/LocalDataManager.h"

#include <gtest/gtest.h>

#include "Hotfix/LocalData/ServerDataManager.h"
#include "Hotfix/Sound/SoundManager.h"
#include "engine/FrameLoop/Application.h"

namespace {

using namespace Hotfix;

class LocalDataManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // These managers are shared by the whole test program, so a loaded document or switch
        // would otherwise reach the next test.
        ServerDataManager::ResetForTests();
        LocalDataManager::ResetForTests();
        SoundManager::SetSoundSettings({});
        engine::Application::Reset();
    }
};

TEST_F(LocalDataManagerTest, HandsOutTheDocumentsRecordsAndTheirSwitches) {
    EXPECT_EQ(LocalDataManager::Instance().UserData, nullptr);  // before the log-in
    EXPECT_TRUE(SoundManager::Instance().OpenMusic());
    ServerDataManager::Instance().Init(R"({"SettingData":{"OpenMusic":false},"CardData":{"adsUnLockNum":3}})");
    LocalDataManager& m = LocalDataManager::Instance();
    ServerData* doc = ServerDataManager::Instance().Data();
    ASSERT_NE(doc, nullptr);
    // The same address, not an equal copy, which is why the change to SettingData below reaches
    // the sound manager.
    EXPECT_EQ(m.CardData, &doc->CardData);
    EXPECT_EQ(m.GuideData, &doc->GuideData);
    EXPECT_EQ(m.CardData->adsUnLockNum, 3);
    EXPECT_FALSE(SoundManager::Instance().OpenMusic());
    EXPECT_TRUE(SoundManager::Instance().OpenSound());
    m.SettingData->OpenMusic = true;  // the switch is read where it acts
    EXPECT_TRUE(SoundManager::Instance().OpenMusic());
}

}  // namespace
