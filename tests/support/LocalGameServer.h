// The client against the local game server: a fixture that starts a real gameserver on 127.0.0.1
// (a free port, its database in a fresh data folder), points the client's HTTP helper at it, and
// gives every test a clean client side (the HTTP manager, timers, preferences, device id, the
// analytics file; the game data's state through ResetGameData). Time is virtual: Run advances the timer heap in steps while the HTTP answers,
// which take real time, are delivered between the steps.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/Net/HttpRequestHelper.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/SDK/FileAnalyticsProvider.h"
#include "BaseLib/SDK/MiniGameSDK.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/Stage/StageManager.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Net/HttpClient.h"
#include "engine/Platform/Device.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/Preferences.h"
#include "support/ReadyStage.h"
#include "support/TestFiles.h"
#include "tools/gameserver/lib/GameServer.h"
#include "tools/gameserver/lib/RecordStore.h"

namespace testsupport {

// The client state below the game data, back to a fresh start.
inline void ResetShellState() {
    Hotfix::HttpManager::ResetForTests();
    Hotfix::StageManager::ResetForTests();
    BaseLib::TimerHeap::Reset();
    BaseLib::DeviceUtil::ResetForTests();
    BaseLib::HttpRequestHelper::ResetSettings();
    BaseLib::TimeUtil::SetClockForTests(nullptr);
    engine::Device::ResetForTests();
    engine::Preferences::ReloadForTests();
}

class LocalGameServer : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Paths::SetDataRoot(data.Path());
        ResetShellState();
        ResetGameData();
        BaseLib::MiniGameSDK::Instance().SetProvider(std::make_unique<BaseLib::FileAnalyticsProvider>(AnalyticsFile()));
        savedHttp = engine::HttpClient::Instance().GetSettings();
        auto s = savedHttp;
        s.requestTimeout = std::chrono::milliseconds(1500);  // the "no answer" switch holds longer; a loaded machine answers in time
        engine::HttpClient::Instance().SetSettings(s);
        InstallLoginStage();
        ASSERT_TRUE(StartServer());
    }
    void TearDown() override {
        engine::HttpClient::Instance().Shutdown();
        engine::HttpClient::Instance().SetSettings(savedHttp);
        server.reset();
        ResetGameData();
        ResetShellState();
        engine::Application::Reset();
        engine::Paths::ResetToDefaults();
    }

    // A login stage that counts its entries (loginStageEntries) in place of the real stages.
    void InstallLoginStage() {
        std::map<Hotfix::StageType, std::unique_ptr<Hotfix::StageBase>> stages;
        stages[Hotfix::StageType::LoginStage] = std::make_unique<testsupport::ReadyStage>(Hotfix::StageType::LoginStage, &loginStageEntries);
        Hotfix::StageManager::Instance().InitWith(std::move(stages));
    }

    // The game data's singletons and models (fixtures of the game data tests override it).
    virtual void ResetGameData() {}

    bool StartServer() {
        gameserver::GameServer::Options o;
        o.databasePath = data / "server.sqlite";
        o.noAnswerLimit = std::chrono::milliseconds(1500);
        o.keepAliveSeconds = 0;
        o.keepRequests = true;
        server = std::make_unique<gameserver::GameServer>(o);
        if (!server->Start()) return false;
        return BaseLib::HttpRequestHelper::SetServerUrl(server->BaseUrl());
    }

    // Advances virtual time by `seconds` in steps of `step`, delivering HTTP answers between steps.
    void Run(double seconds, double step = 0.05) {
        for (double t = 0; t < seconds; t += step) {
            Deliver();
            BaseLib::TimerHeap::Tick(static_cast<float>(step));
        }
        engine::HttpClient::Instance().DispatchCompletions();
    }
    // Runs until `done` holds (checked between steps) or `maxSeconds` of virtual time have passed.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30, double step = 0.05) {
        for (double t = 0; t < maxSeconds; t += step) {
            if (done()) return true;
            Deliver();
            if (done()) return true;
            BaseLib::TimerHeap::Tick(static_cast<float>(step));
        }
        return done();
    }
    // Between two steps of virtual time: delivers the answers that have come, waiting a little real
    // time while requests are in flight (a server delay of a few hundred ms spans several steps).
    static void Deliver() {
        auto& client = engine::HttpClient::Instance();
        client.WaitAndDispatch(std::chrono::milliseconds(client.InFlight() > 0 ? 20 : 0));
    }
    // Waits in real time for the HTTP answers in flight, without moving virtual time.
    bool Settle(std::chrono::milliseconds maxWait = std::chrono::milliseconds(3000)) {
        const auto until = std::chrono::steady_clock::now() + maxWait;
        while (engine::HttpClient::Instance().InFlight() > 0 && std::chrono::steady_clock::now() < until)
            engine::HttpClient::Instance().WaitAndDispatch(std::chrono::milliseconds(5));
        return engine::HttpClient::Instance().InFlight() == 0;
    }

    std::string AnalyticsFile() const { return data / "analytics.jsonl"; }
    // The analytics events written so far, one JSON object each.
    std::vector<nlohmann::json> AnalyticsEvents() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(testfiles::ReadText(AnalyticsFile()));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Requests of `path` the server has seen.
    std::vector<gameserver::GameServer::RequestRecord> RequestsTo(const std::string& path) const {
        std::vector<gameserver::GameServer::RequestRecord> out;
        for (auto& r : server->Requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    std::string DeviceId() const { return BaseLib::DeviceUtil::GetDeviceId(); }

    testfiles::TempFolder data;
    std::unique_ptr<gameserver::GameServer> server;
    engine::HttpClient::Settings savedHttp;
    int loginStageEntries = 0;
};

}  // namespace testsupport
