/*
 * Runs the socket connection: it connects and reconnects, turns received messages into events for
 * their listeners, and keeps a server clock with a heartbeat. Update drains the socket client,
 * whose handlers lead to HandleSocketData or HandleSocketError; an error goes on to ReConnect,
 * which leads back to DoConnect. The flag m_isConnected is set by the connect result and cleared
 * by an error or Dispose, and it gates sending, receiving and the heartbeat, so Request fails
 * until a connect has succeeded.
 */
#include "Hotfix/Net/Socket/SocketModel.h"

#include <algorithm>

#include "BaseLib/Net/SocketHelper.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Stage/StageManager.h"
#include "HotfixFramework/Model/SocketEventHub.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

namespace {

// The hub of the models' declared socket listeners: the live socket model, made on first use, as
// the model base expects; a removal never makes one.
class SocketModelHub : public SocketEventHub {
public:
    void AddSocketEventListener(uint16_t protocol, const EventListener& listener) override {
        SocketModel::Instance().AddSocketEventListener(protocol, listener);
    }
    void RemoveSocketEventListener(uint16_t protocol, const EventListener& listener) override {
        if (SocketModel* model = SocketModel::Existing(); model && !model->Disposed())
            model->RemoveSocketEventListener(protocol, listener);
    }
};

BaseLib::SocketHelper& Socket() { return BaseLib::SocketHelper::Instance(); }

}  // namespace

// A body without "Timestamp" is still readable; HasTimestamp then stays false and HandleTickUpdate
// leaves the clock alone.
bool SocketModel::TickResponse::FromJson(const nlohmann::json& body) {
    if (!ResponseData::FromJson(body)) return false;
    auto it = body.find("Timestamp");
    if (it == body.end()) return true;
    if (!it->is_number_integer()) return false;
    Timestamp = it->get<int64_t>();
    HasTimestamp = true;
    return true;
}

void SocketModel::InstallHub() {
    // Static, so the installed pointer stays valid after this function returns.
    static SocketModelHub hub;
    SocketEventHub::Install(&hub);
}

void SocketModel::DoInit() { InstallHandlers(); }

void SocketModel::InstallHandlers() {
    Socket().AddSocketDataHandler([this](uint16_t protocol, const std::string& body) { HandleSocketData(protocol, body); });
    Socket().AddSocketErrorAction([this](const BaseLib::SocketError& error) { HandleSocketError(error); });
}

void SocketModel::Connect(const std::string& ip, int32_t port, const LoginRequest& loginRequest) {
    if (Disposed()) return;
    _ip = ip;
    _port = port;
    _loginRequest = loginRequest;
    m_reconnect.Renew();  // an attempt still waiting would close this connection
    DoConnect();
}

void SocketModel::DoConnect() {
    // Numbers this attempt, so that a late answer to an earlier one is recognised and ignored.
    const uint32_t serial = ++m_connectSerial;
    // Closes the previous connection and drops what it left queued: its messages (a kick, an error
    // code) and errors belong to a server this model no longer talks to.
    Socket().Dispose();
    InstallHandlers();
    // The callback may outlive the model, so it tests this pointer before it reads m_connectSerial
    // or any other member.
    std::weak_ptr<int> alive = m_alive;
    Socket().ConnectAsync(_ip, _port, [this, alive, serial](bool connected) {
        if (alive.expired() || serial != m_connectSerial) return;  // disposed, or a later connect runs
        OnConnectResult(connected);
    });
}

void SocketModel::OnConnectResult(bool connected) {
    // Set before the event goes out, so a listener of the connect notice can already call Request.
    m_isConnected = connected;
    if (connected) {
        _reconnectTimes = 0;
        DispatchEvent(SocketEvent::kSocketConnect);
        return;
    }
    // The attempt's own error waits in the socket client's queue, which Update drains only while
    // connected: hand it on now, so that it is logged and starts the next attempt.
    Socket().Update();
}

// The first attempt after a loss starts at once, later ones after kReconnectDelayMs. The count is
// tested with ">", so a limit of 3 would allow four attempts (counts 0 to 3) before the next error
// gives up, resets the count and shows the lose-connection dialog.
void SocketModel::ReConnect() {
    if (_reconnectTimes > kMaxReconnectTimes) {
        _reconnectTimes = 0;
        AlertDialogView::CloseAll();
        Launch(SocketServices::Installed().MakeLoseConnectDialog, "lose-connection");
        return;
    }
    if (_reconnectTimes == 0) {
        DoConnect();
        ++_reconnectTimes;
        return;
    }
    m_reconnect.Run(ReConnectLater());
}

// Connect and Dispose both end this wait through m_reconnect, so a waiting attempt cannot replace
// a newer connection or revive a disposed model.
engine::Task<> SocketModel::ReConnectLater() {
    co_await engine::DelayMs(kReconnectDelayMs);
    DoConnect();
    ++_reconnectTimes;
}

bool SocketModel::Request(uint16_t protocol, const nlohmann::json& data) {
    if (!m_isConnected) {
        BaseLib::Logger::LogError("socket 未建立连接");
        return false;
    }
    // Null data is sent as an empty object, and invalid UTF-8 is replaced rather than making dump
    // throw.
    const std::string body = data.is_null() ? "{}" : data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Socket().SendData(protocol, body);
}

// Protocol 7 gives "SocketEvent.ReceiveData.Protocol=7"; registration and dispatch both build the
// name here, so they match.
std::string SocketModel::GetSocketEventType(uint16_t protocol) {
    return SocketEvent::kReceiveData + std::to_string(protocol);
}

void SocketModel::AddSocketEventListener(uint16_t protocol, const SocketListener& listener) {
    AddSocketEventListener(protocol, ConvertListener(listener));
}

void SocketModel::RemoveSocketEventListener(uint16_t protocol, const SocketListener& listener) {
    RemoveSocketEventListener(protocol, ConvertListener(listener));
}

void SocketModel::AddSocketEventListener(uint16_t protocol, const EventListener& listener) {
    AddEventListener(GetSocketEventType(protocol), listener);
}

void SocketModel::RemoveSocketEventListener(uint16_t protocol, const EventListener& listener) {
    RemoveEventListener(GetSocketEventType(protocol), listener);
}

// Returns the same wrapper for an equal listener, because removal has to pass the EventListener
// that was added. The pairs are kept until Dispose.
EventListener SocketModel::ConvertListener(const SocketListener& listener) {
    for (const auto& [socketListener, eventListener] : _socket2BaseActions)
        if (socketListener == listener) return eventListener;
    EventListener wrapped([listener](const BaseEvent& evt) {
        if (const SocketEvent* socketEvent = evt.As<SocketEvent>()) listener(*socketEvent);
    });
    _socket2BaseActions.emplace_back(listener, wrapped);
    return wrapped;
}

void SocketModel::HandleSocketData(uint16_t protocol, const std::string& data) {
    if (!m_isConnected) {
        BaseLib::Logger::LogWarning("SocketModel => message of protocol " + std::to_string(protocol) +
                                    " dropped: not connected");
        return;
    }
    _lastTickUpdate = GetServerTime();  // incoming traffic postpones the heartbeat
    const SocketEvent evt(GetSocketEventType(protocol), protocol, data);
    // Listeners go before the common handling because the first GetResponse fixes the reply's
    // type: had the base type been read first, a listener asking for a derived reply would get
    // nullptr.
    DispatchEvent(evt);
    // A listener may have disposed the model.
    if (Disposed()) return;
    HandleCommonProtocol(evt);
}

void SocketModel::HandleCommonProtocol(const SocketEvent& evt) {
    if (evt.Protocol == kKickProtocol) {
        StageManager::Instance().EnterStage(StageType::LoginStage, {});
        Launch(SocketServices::Installed().MakeKickDialog, "kick");
    } else if (evt.Protocol == kTickProtocol) {
        // Has to run before the base-type read below, which would otherwise fix the reply as a
        // plain ResponseData and hide the timestamp.
        HandleTickUpdate(evt);
    }
    // Works after a listener has read a derived reply too, since that also answers as its base.
    const ResponseData* reply = evt.GetResponse<ResponseData>();
    if (!reply || !reply->HasErrCode || reply->ErrCode == 0) return;
    const int32_t code = reply->ErrCode;
    BaseLib::Logger::LogWarning("收到错误码：" + std::to_string(code));
    std::optional<std::string> description;
    // Without an installed look-up, or when it knows no text for the code, the tip shows the bare
    // number.
    if (const auto& lookUp = SocketServices::Installed().ErrorDescription) description = lookUp(code);
    TipWindow::AddTips(description ? *description : "未识别的错误码: " + std::to_string(code));
}

void SocketModel::HandleTickUpdate(const SocketEvent& evt) {
    const TickResponse* tick = evt.GetResponse<TickResponse>();
    // A tick without "ErrCode" keeps -1 and is ignored like a failed one.
    if (!tick || tick->ErrCode != 0 || !tick->HasTimestamp) return;
    _serverTime = tick->Timestamp;
    _lastTicks = BaseLib::TimeUtil::Now();
    _lastTickUpdate = tick->Timestamp;
}

void SocketModel::HandleSocketError(const BaseLib::SocketError& error) {
    BaseLib::Logger::LogError(error.Msg);
    // Tested before the flag is cleared: the dialog opens when a live connection drops, not again
    // for each failed attempt to reconnect.
    if (m_isConnected) Launch(SocketServices::Installed().MakeReConnectDialog, "reconnect");
    m_isConnected = false;
    DispatchEvent(SocketEvent::kSocketError);
    // A listener of the error notice may have disposed the model, which must not connect again.
    if (Disposed()) return;
    ReConnect();
}

// The stored server time plus the device clock's advance since then: 1000000 stored at device time
// 400000 reads 1000500 at 400500.
int64_t SocketModel::GetServerTime() const { return BaseLib::TimeUtil::Now() + _serverTime - _lastTicks; }

void SocketModel::SetServerTime(int64_t serverTime) {
    _serverTime = serverTime;
    // The heartbeat is measured on this same clock, so its mark moves along; otherwise a jump of
    // the clock would count as elapsed time.
    _lastTickUpdate = serverTime;
    _lastTicks = BaseLib::TimeUtil::Now();
}

void SocketModel::UpdateTick() {
    const int64_t now = GetServerTime();
    if (now - _lastTickUpdate <= TickDelta) return;
    // Marked before sending, so a failed send waits for the next interval instead of being
    // repeated every frame.
    _lastTickUpdate = now;
    Request(kTickProtocol);
}

void SocketModel::Update(float deltaTime) {
    (void)deltaTime;
    if (!m_isConnected || Disposed()) return;
    UpdateTick();
    // Comes last because the handlers it runs may dispose the model, and nothing here touches it
    // afterwards.
    Socket().Update();
}

void SocketModel::Dispose() {
    if (Disposed()) return;
    ModelBase<SocketModel>::Dispose();
    // Makes the callback of a connect still in flight return without touching the model.
    m_alive.reset();
    m_reconnect.Cancel();
    m_isConnected = false;
    _socket2BaseActions.clear();
    Socket().Dispose();
}

void SocketModel::Launch(const SocketServices::DialogFactory& make, const char* what) {
    // A missing factory costs the dialog but not the flow around it; the name in `what` serves the
    // log alone.
    if (!make) {
        BaseLib::Logger::LogError(std::string("SocketModel => no ") + what + " dialog is installed");
        return;
    }
    AlertDialogView::Launch(make(), {});
}

}  // namespace Hotfix
