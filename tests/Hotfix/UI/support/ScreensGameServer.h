// A real local game server on 127.0.0.1 for screens tests that log in: the client's data folder
// and preferences in a fresh folder, the log-in model and the model registry cleared, short HTTP
// time-outs, the server started on a free port with its database in that folder and the client's
// HTTP helper pointed at it. Start it after the screens fixture's SetUp and Stop it before its
// TearDown. RunUntil steps virtual time while the server's answers, which take real time, arrive.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "BaseLib/Net/HttpRequestHelper.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/Data/Login/GameModelRegistry.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Net/HttpClient.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/Preferences.h"
#include "support/TestFiles.h"
#include "tools/gameserver/lib/GameServer.h"

namespace screenstest {

class ScreensGameServer {
public:
    // False when the server could not start or the client not be pointed at it.
    bool Start(std::chrono::milliseconds noAnswerLimit = std::chrono::milliseconds(3000)) {
        engine::Paths::SetDataRoot(data.Path());
        engine::Preferences::ReloadForTests();
        BaseLib::DeviceUtil::ResetForTests();
        Hotfix::LoginModel::ResetForTests();
        Hotfix::GameModelRegistry::Clear();
        savedHttp = engine::HttpClient::Instance().GetSettings();
        auto s = savedHttp;
        s.requestTimeout = std::chrono::milliseconds(1500);
        engine::HttpClient::Instance().SetSettings(s);
        gameserver::GameServer::Options o;
        o.databasePath = data / "server.sqlite";
        o.noAnswerLimit = noAnswerLimit;
        o.keepAliveSeconds = 0;
        o.keepRequests = true;  // the tests read what the server was asked
        server = std::make_unique<gameserver::GameServer>(o);
        return server->Start() && BaseLib::HttpRequestHelper::SetServerUrl(server->BaseUrl());
    }
    void Stop() {
        engine::HttpClient::Instance().Shutdown();
        engine::HttpClient::Instance().SetSettings(savedHttp);
        server.reset();
        Hotfix::LoginModel::ResetForTests();
        Hotfix::GameModelRegistry::Clear();
        BaseLib::DeviceUtil::ResetForTests();
        BaseLib::HttpRequestHelper::ResetSettings();
        engine::Preferences::DeleteAll();
        engine::Preferences::ReloadForTests();
    }
    // Restores the default data folder; after the screens fixture's TearDown.
    static void RestorePaths() { engine::Paths::ResetToDefaults(); }

    // Frames of virtual time, delivering the server's answers (real time) between them.
    static bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        for (double t = 0; t < maxSeconds; t += 0.05) {
            if (done()) return true;
            auto& http = engine::HttpClient::Instance();
            http.WaitAndDispatch(std::chrono::milliseconds(http.InFlight() > 0 ? 20 : 0));
            engine::Application::Advance(0.05);
        }
        return done();
    }

    testfiles::TempFolder data;
    std::unique_ptr<gameserver::GameServer> server;
    engine::HttpClient::Settings savedHttp;
};

}  // namespace screenstest
