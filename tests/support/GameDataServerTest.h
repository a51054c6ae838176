// LocalGameServer for the game data's tests: also resets the saved record, the log-in model, the
// models it starts and the model registry around each test, with the constants table loaded as at
// start-up.
#pragma once

#include <functional>
#include <vector>

#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Data/Analytics/AnalyticsModel.h"
#include "Hotfix/Data/Login/GameModelRegistry.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "support/LocalGameServer.h"
#include "support/LoggedInModels.h"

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
        ResetLoggedInModels();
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

    // One change of the models' saved state: made, found in the record the server stores, and found
    // again in the models after a new start of the program.
    struct RoundTripRow {
        const char* what;
        std::function<void()> act;
        std::function<bool(const nlohmann::json& stored)> stored;
        std::function<bool()> reloaded;
    };
    // After a log-in: makes each change in turn and checks the server stores it, then starts anew,
    // logs in and checks every change came back.
    void ExpectRoundTrip(const std::vector<RoundTripRow>& rows) {
        ASSERT_TRUE(RunUntilSaved());
        for (const RoundTripRow& row : rows) {
            SCOPED_TRACE(row.what);
            row.act();
            ASSERT_TRUE(RunUntilSaved());
            EXPECT_TRUE(row.stored(StoredRecord())) << StoredRecord().dump();
        }
        Restart();
        ASSERT_TRUE(LogIn());
        for (const RoundTripRow& row : rows) EXPECT_TRUE(row.reloaded()) << row.what;
    }
    // The record the server holds for this device, parsed; null when it holds none.
    nlohmann::json StoredRecord() {
        auto text = server->StoredRecord(DeviceId());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
};

}  // namespace testsupport
