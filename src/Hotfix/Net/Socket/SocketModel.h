// The application side of the TCP message socket (BaseLib::SocketHelper): sends requests by
// protocol number, turns every received message into the event "SocketEvent.ReceiveData.Protocol="
// + number on this model, keeps the connection alive with a heartbeat (protocol 2, body "{}") once
// more than 45 s of estimated server time have passed without incoming traffic, follows the server
// clock the heartbeat reply carries, shows a tip for every error code a reply carries, answers a
// kick (protocol 6) by returning to the login stage, and reconnects after socket errors.
//
// Nothing in the game opens the connection today (all server traffic goes over HTTP); a stage or
// model that does calls Init, Connect, and Update once a frame.
//
// What callers may rely on:
// - Messages are obeyed only while connected, and only those of the current connection: a connect
//   drops whatever the previous connection left queued, so a kick or error code of an earlier
//   server is never acted on.
// - A reply body without "ErrCode" is no error and shows no tip; an unreadable body is logged and
//   shows none either. An error code shows the error-code table's text, or "未识别的错误码: " + code.
// - Reconnecting: a socket error, or a connect that fails, starts the next attempt: the first at
//   once, then one every 2 s of game time; after five attempts have failed every dialog is closed
//   and the lose-connection dialog is shown (the count starts again). A successful connect resets
//   the count and dispatches "SocketEvent.SocketConnect". The reconnect dialog is shown when an open
//   connection breaks, not when an attempt fails.
// - Listeners may dispose the model; it stops handling the message then.
// Main thread only: the socket client hands messages and errors over in Update.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "BaseLib/Net/SocketError.h"
#include "Hotfix/Net/Socket/LoginRequest.h"
#include "Hotfix/Net/Socket/ResponseData.h"
#include "Hotfix/Net/Socket/SocketEvent.h"
#include "Hotfix/Net/Socket/SocketServices.h"
#include "HotfixFramework/Model/ModelBase.h"
#include "engine/Routines/CancellationScope.h"
#include "engine/Support/Delegate.h"

namespace Hotfix {

class SocketModel : public ModelBase<SocketModel> {
public:
    // A listener of one protocol; removed by an equal delegate.
    using SocketListener = engine::Delegate<void(const SocketEvent&)>;

    // The heartbeat reply.
    class TickResponse : public ResponseData {
    public:
        int64_t Timestamp = 0;  // the server clock, milliseconds
        bool HasTimestamp = false;
        bool FromJson(const nlohmann::json& body) override;
    };

    static constexpr int64_t TickDelta = 45000;
    static constexpr uint16_t kTickProtocol = 2;
    static constexpr uint16_t kKickProtocol = 6;
    static constexpr int32_t kMaxReconnectTimes = 4;   // attempts started beyond this give up
    static constexpr int32_t kReconnectDelayMs = 2000;  // between attempts, game time

    bool IsConnected() const { return m_isConnected; }
    // Stores the server and the log-in record and connects (any earlier connection is closed).
    void Connect(const std::string& ip, int32_t port, const LoginRequest& loginRequest);
    // Sends `data` as JSON ("{}" for null) under `protocol`. False, and logged, when not connected
    // or when the socket client refuses the frame.
    bool Request(uint16_t protocol, const nlohmann::json& data = nullptr);
    static std::string GetSocketEventType(uint16_t protocol);
    void AddSocketEventListener(uint16_t protocol, const SocketListener& listener);
    void RemoveSocketEventListener(uint16_t protocol, const SocketListener& listener);
    // The same for listeners of the plain event (the models' declared socket listeners).
    void AddSocketEventListener(uint16_t protocol, const EventListener& listener);
    void RemoveSocketEventListener(uint16_t protocol, const EventListener& listener);
    // The estimated server time (milliseconds): the last heartbeat's plus the device clock since.
    int64_t GetServerTime() const;
    void SetServerTime(int64_t serverTime);
    // Sends the heartbeat when it is due.
    void UpdateTick();
    // Once a frame: while connected, the heartbeat and then the socket client's messages and errors.
    void Update(float deltaTime);
    void Dispose() override;

    const LoginRequest& GetLoginRequest() const { return _loginRequest; }
    int32_t ReconnectTimes() const { return _reconnectTimes; }
    // Installs the socket event hub through which models declare socket listeners; it reaches the
    // live model (made on first use).
    static void InstallHub();

protected:
    void DoInit() override;

private:
    friend ModelBase<SocketModel>;
    SocketModel() = default;

    void InstallHandlers();
    void DoConnect();
    void OnConnectResult(bool connected);
    void ReConnect();
    engine::Task<> ReConnectLater();
    void HandleSocketData(uint16_t protocol, const std::string& data);
    void HandleCommonProtocol(const SocketEvent& evt);
    void HandleTickUpdate(const SocketEvent& evt);
    void HandleSocketError(const BaseLib::SocketError& error);
    EventListener ConvertListener(const SocketListener& listener);
    static void Launch(const SocketServices::DialogFactory& make, const char* what);

    bool m_isConnected = false;
    std::string _ip;
    int32_t _port = 0;
    LoginRequest _loginRequest;
    int32_t _reconnectTimes = 0;
    std::vector<std::pair<SocketListener, EventListener>> _socket2BaseActions;
    int64_t _serverTime = 0;
    int64_t _lastTicks = 0;
    int64_t _lastTickUpdate = 0;
    uint32_t m_connectSerial = 0;  // a connect result counts only for the latest connect
    engine::CancellationScope m_reconnect;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Hotfix
