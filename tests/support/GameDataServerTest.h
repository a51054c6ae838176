// LocalGameServer for the game data's tests: also resets the saved record, the log-in model and the
// model registry around each test, with the constants table loaded as at start-up.
#pragma once

#include "Hotfix/Config/ConfigRows.h"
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
        // The init stage has loaded the tables before anyone logs in.
        ASSERT_TRUE(configrows::LoadGlobal({{"InitialItem", "1,500|2,50"}}));
    }

    // As a new start of the program on the same data folder and server: the client side forgets
    // everything it held in memory.
    void Restart() {
        engine::HttpClient::Instance().Shutdown();
        ResetGameData();
        testsupport::ResetShellState();
        engine::Application::Reset();
        InstallLoginStage();
        ASSERT_TRUE(BaseLib::HttpRequestHelper::SetServerUrl(server->BaseUrl()));
    }

    // Logs in and waits until the log-in model has loaded the record.
    bool LogIn(double maxSeconds = 10) {
        Hotfix::LoginModel::Instance().Connect();
        return RunUntil([] { return Hotfix::LoginModel::Instance().Initialized(); }, maxSeconds);
    }
    // Waits until the record has no change the server lacks.
    bool RunUntilSaved(double maxSeconds = 30) {
        auto& m = Hotfix::ServerDataManager::Instance();
        return RunUntil([&] { return !m.Dirty() && !m.UploadInFlight(); }, maxSeconds);
    }
    Hotfix::UserData& User() { return *Hotfix::LocalDataManager::Instance().UserData; }
    // The record the server holds for this device, parsed; null when it holds none.
    nlohmann::json StoredRecord() {
        auto text = server->StoredRecord(DeviceId());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
};

}  // namespace testsupport
