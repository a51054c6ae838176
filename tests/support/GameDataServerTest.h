// LocalGameServer for the game data's tests: also resets the saved record, the log-in model and the
// model registry around each test.
#pragma once

#include "Hotfix/Data/Analytics/AnalyticsModel.h"
#include "Hotfix/Data/Login/GameModelRegistry.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "support/LocalGameServer.h"

namespace testsupport {

class GameDataServerTest : public LocalGameServer {
protected:
    void ResetGameData() override {
        Hotfix::LoginModel::ResetForTests();
        Hotfix::AnalyticsModel::ResetForTests();
        Hotfix::AnalyticsModel::ResetIdForTests();
        Hotfix::ServerDataManager::ResetForTests();
        Hotfix::LocalDataManager::ResetForTests();
        Hotfix::GameModelRegistry::Clear();
        Hotfix::UserData::SetInitialItemSource(nullptr);
    }
};

}  // namespace testsupport
