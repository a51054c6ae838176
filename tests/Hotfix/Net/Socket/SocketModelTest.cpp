// The socket model against a raw loopback TCP server, on a settable device clock and the engine's
// virtual game time.
#include "Hotfix/Net/Socket/SocketModel.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/Net/SocketHelper.h"
#include "BaseLib/Net/SocketTestSupport.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Stage/StageManager.h"
#include "HotfixFramework/Model/SocketEventHub.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "HotfixFramework/support/ShellFixture.h"
#include "engine/UI/TextGraphic.h"
#include "support/ClosedPort.h"
#include "support/LogCapture.h"
#include "support/LoopbackTcpServer.h"

namespace {

using namespace std::chrono_literals;
using Hotfix::SocketEvent;
using Hotfix::SocketModel;
using Hotfix::SocketServices;
using sockettest::Frame;
using sockettest::Message;

class ReadyStage : public Hotfix::StageBase {
public:
    explicit ReadyStage(Hotfix::StageType type) : StageBase(type) {}
    void OnExit() override { Enabled = false; }

protected:
    engine::Task<> OnEnter(engine::Args) override {
        Enabled = true;
        co_return;
    }
};

class SocketModelTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        BaseLib::SocketHelper::ResetForTests();
        SocketModel::ResetForTests();
        BaseLib::TimeUtil::SetClockForTests([this] { return now; });
        Windows().RegisterWindow(Hotfix::TipWindow::kWindowId, std::make_unique<Hotfix::TipWindow>());
        SocketServices& services = SocketServices::Installed();
        services.MakeKickDialog = [this] { return Dialog("kick"); };
        services.MakeReConnectDialog = [this] { return Dialog("reconnect"); };
        services.MakeLoseConnectDialog = [this] { return Dialog("lose"); };
        services.ErrorDescription = [](int32_t code) -> std::optional<std::string> {
            if (code == 7) return "账号在别处登录";
            return std::nullopt;
        };
        Model().Init();
        Model().AddEventListener(SocketEvent::kSocketConnect, [this](const Hotfix::BaseEvent&) { trace += "connect "; });
        Model().AddEventListener(SocketEvent::kSocketError, [this](const Hotfix::BaseEvent&) { trace += "error "; });
    }
    void TearDown() override {
        SocketModel::Instance().Dispose();
        SocketModel::ResetForTests();
        BaseLib::SocketHelper::ResetForTests();
        SocketServices::ResetForTests();
        BaseLib::TimeUtil::SetClockForTests({});
        ShellFixture::TearDown();
    }
    static SocketModel& Model() { return SocketModel::Instance(); }
    std::shared_ptr<Hotfix::AlertDialogView> Dialog(const std::string& name) {
        ++dialogs[name];
        return nullptr;
    }
    // Runs connect results until `done` holds (they come from the socket's thread).
    template <class P>
    bool PumpUntil(P done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            BaseLib::SocketHelper::Instance().WaitAndDispatch(50ms);
        }
        return true;
    }
    bool ConnectTo(testsupport::LoopbackTcpServer& server) {
        Model().Connect("127.0.0.1", server.Port(), {"secret-token", 42});
        return server.Accept() && PumpUntil([] { return Model().IsConnected(); });
    }
    // The server sends one frame; the model takes it in with its next Update.
    void Deliver(testsupport::LoopbackTcpServer& server, uint16_t protocol, const std::string& body) {
        ASSERT_TRUE(server.Write(Frame(protocol, body)));
        ASSERT_TRUE(BaseLib::SocketHelper::Instance().WaitForQueued(1, 10s));
        Model().Update(0);
    }
    static std::optional<Message> ServerRead(testsupport::LoopbackTcpServer& server) {
        auto head = server.Read(4, 10s);
        if (!head) return std::nullopt;
        const size_t total = (size_t((*head)[0]) << 8) | (*head)[1];
        const uint16_t protocol = uint16_t(((*head)[2] << 8) | (*head)[3]);
        auto body = server.Read(total - 4, 10s);
        if (!body) return std::nullopt;
        return Message{protocol, std::string(body->begin(), body->end())};
    }
    // The texts of the tips on screen.
    static std::vector<std::string> Tips() {
        Frames(2);
        std::vector<std::string> out;
        auto* window = Hotfix::WindowManager::Instance().GetWindow<Hotfix::TipWindow>(Hotfix::TipWindow::kWindowId);
        if (!window->DisplayObject()) return out;
        engine::Transform* items = window->DisplayObject()->transform()->Find("SafeArea/items");
        for (int i = 1; i < items->ChildCount(); ++i) {
            engine::GameObject* tip = items->GetChild(i)->gameObject();
            if (tip->ActiveSelf())
                out.push_back(tip->transform()->Find("TitleText")->gameObject()->GetComponent<engine::TextGraphic>()->GetText());
        }
        return out;
    }
    int Attempts(const BaseLibTest::LogCapture& log) const { return log.CountContaining("无法连接到服务器"); }

    int64_t now = 1700000000000;
    std::string trace;
    std::map<std::string, int> dialogs;
};

TEST_F(SocketModelTest, MessagesBecomeProtocolEventsForEveryListenerInOrder) {
    BaseLibTest::LogCapture log;
    EXPECT_FALSE(Model().Request(100, {{"a", 1}}));
    EXPECT_EQ(log.CountOf("socket 未建立连接"), 1);

    testsupport::LoopbackTcpServer server;
    ASSERT_TRUE(ConnectTo(server));
    EXPECT_EQ(trace, "connect ");
    EXPECT_EQ(Model().GetLoginRequest().Pid, 42);
    Model().Update(0);
    EXPECT_EQ(ServerRead(server), (Message{2, "{}"}));  // the first heartbeat

    struct Recorder {
        std::string* trace;
        const char* name;
        void OnMessage(const SocketEvent& evt) {
            const Hotfix::ResponseData* reply = evt.GetResponse<Hotfix::ResponseData>();
            *trace += std::string(name) + ":" + std::to_string(evt.Protocol) + ":" +
                      (reply ? std::to_string(reply->ErrCode) : "unread") + " ";
        }
    };
    Recorder first{&trace, "first"}, second{&trace, "second"};
    const SocketModel::SocketListener a(&first, &Recorder::OnMessage), b(&second, &Recorder::OnMessage);
    Model().AddSocketEventListener(100, a);
    Model().AddSocketEventListener(100, b);
    // The hub the models declare their listeners through reaches the same model.
    SocketModel::InstallHub();
    Hotfix::EventListener declared([this](const Hotfix::BaseEvent& evt) {
        trace += "declared:" + std::to_string(evt.As<SocketEvent>()->Protocol) + " ";
    });
    Hotfix::SocketEventHub::Installed()->AddSocketEventListener(100, declared);
    trace.clear();
    Deliver(server, 100, R"({"ErrCode":0,"Value":3})");
    EXPECT_EQ(trace, "first:100:0 second:100:0 declared:100 ");

    Model().RemoveSocketEventListener(100, SocketModel::SocketListener(&first, &Recorder::OnMessage));
    Hotfix::SocketEventHub::Installed()->RemoveSocketEventListener(100, declared);
    trace.clear();
    Deliver(server, 100, "{}");
    EXPECT_EQ(trace, "second:100:-1 ");
    Model().RemoveSocketEventListener(100, b);
    EXPECT_FALSE(Model().HasEventListener(SocketModel::GetSocketEventType(100)));
    Hotfix::SocketEventHub::Install(nullptr);

    EXPECT_TRUE(Model().Request(300, {{"name", "勇者"}}));
    EXPECT_EQ(ServerRead(server), (Message{300, R"({"name":"勇者"})"}));
    EXPECT_EQ(log.CountContaining("secret-token"), 0);
}

TEST_F(SocketModelTest, HeartbeatAfter45SecondsWithoutIncomingTraffic) {
    testsupport::LoopbackTcpServer server;
    ASSERT_TRUE(ConnectTo(server));
    Model().Update(0);  // never heard from the server: the heartbeat goes out at once
    EXPECT_EQ(ServerRead(server), (Message{2, "{}"}));
    const int64_t serverClock = 5000000;
    Deliver(server, 2, R"({"ErrCode":0,"Timestamp":5000000})");
    EXPECT_EQ(Model().GetServerTime(), serverClock);

    // A request marks what the model sent meanwhile: the next frame the server reads.
    auto nextSent = [&] {
        Model().Request(9, {{"mark", 1}});
        return ServerRead(server);
    };
    now += 45000;
    Model().Update(0);
    EXPECT_EQ(nextSent(), (Message{9, R"({"mark":1})"}));  // 45 s exactly: not yet
    now += 1;
    Model().Update(0);
    EXPECT_EQ(ServerRead(server), (Message{2, "{}"}));
    // Incoming traffic postpones the next one.
    now += 30000;
    Deliver(server, 50, R"({"ErrCode":0})");
    now += 40000;  // 70 s after the heartbeat, 40 s after the message
    Model().Update(0);
    EXPECT_EQ(nextSent(), (Message{9, R"({"mark":1})"}));
    now += 5001;
    Model().Update(0);
    EXPECT_EQ(ServerRead(server), (Message{2, "{}"}));
    EXPECT_EQ(Model().GetServerTime(), serverClock + 45001 + 30000 + 40000 + 5001);  // the clock runs on
}

TEST_F(SocketModelTest, KickReturnsToLoginAndErrorCodesShowTips) {
    std::map<Hotfix::StageType, std::unique_ptr<Hotfix::StageBase>> stages;
    stages[Hotfix::StageType::LoginStage] = std::make_unique<ReadyStage>(Hotfix::StageType::LoginStage);
    stages[Hotfix::StageType::HomeStage] = std::make_unique<ReadyStage>(Hotfix::StageType::HomeStage);
    Hotfix::StageManager::Instance().InitWith(std::move(stages));
    Hotfix::StageManager::Instance().EnterStage(Hotfix::StageType::HomeStage);
    Frames(1);
    BaseLibTest::LogCapture log;
    testsupport::LoopbackTcpServer server;
    ASSERT_TRUE(ConnectTo(server));

    Deliver(server, 6, R"({"ErrCode":7})");  // a kick that carries an error code as well
    Frames(1);
    EXPECT_EQ(Hotfix::StageManager::Instance().GetStage(), Hotfix::StageType::LoginStage);
    EXPECT_EQ(dialogs["kick"], 1);
    EXPECT_EQ(log.CountOf("收到错误码：7"), 1);

    Deliver(server, 40, R"({"ErrCode":99})");
    Deliver(server, 41, R"({"Items":[1,2]})");  // no error code: no tip
    Deliver(server, 42, "not json");            // unreadable: logged, no tip
    Deliver(server, 43, R"({"ErrCode":0})");
    EXPECT_EQ(Tips(), (std::vector<std::string>{"账号在别处登录", "未识别的错误码: 99"}));
    EXPECT_EQ(log.CountContaining("unreadable body of protocol 42"), 1);
    EXPECT_EQ(dialogs["kick"], 1);
}

TEST_F(SocketModelTest, MessagesOfAnEarlierServerAreNotObeyed) {
    testsupport::LoopbackTcpServer first, second;
    ASSERT_TRUE(ConnectTo(first));
    ASSERT_TRUE(first.Write(Frame(6, R"({"ErrCode":7})")));
    ASSERT_TRUE(BaseLib::SocketHelper::Instance().WaitForQueued(1, 10s));  // waiting for Update
    // The model is still connected to the first server: wait for the second connect's own result.
    Model().Connect("127.0.0.1", second.Port(), {"secret-token", 42});
    ASSERT_TRUE(second.Accept());
    ASSERT_TRUE(PumpUntil([this] { return trace == "connect connect "; }));
    Model().Update(0);
    EXPECT_EQ(dialogs["kick"], 0);
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(trace, "connect connect ");
}

TEST_F(SocketModelTest, ABrokenConnectionIsRestored) {
    testsupport::LoopbackTcpServer server;
    ASSERT_TRUE(ConnectTo(server));
    trace.clear();
    server.CloseClient();
    ASSERT_TRUE(BaseLib::SocketHelper::Instance().WaitForQueued(1, 10s));
    Model().Update(0);  // the server closed: reconnect dialog, error event, the first attempt at once
    EXPECT_FALSE(Model().IsConnected());
    EXPECT_EQ(dialogs["reconnect"], 1);
    EXPECT_EQ(trace, "error ");
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(PumpUntil([] { return Model().IsConnected(); }));
    EXPECT_EQ(trace, "error connect ");
    EXPECT_EQ(Model().ReconnectTimes(), 0);
    EXPECT_TRUE(Model().Request(5));
    EXPECT_EQ(ServerRead(server), (Message{5, "{}"}));
}

TEST_F(SocketModelTest, AFailedConnectRetriesFiveTimesThenGivesUp) {
    BaseLibTest::LogCapture log;
    Model().Connect("127.0.0.1", testsupport::ClosedPort(), {});
    ASSERT_TRUE(PumpUntil([&] { return Attempts(log) == 2; }));  // the connect, and the first retry at once
    ASSERT_TRUE(PumpUntil([&] { return Model().ReconnectTimes() == 1 && Attempts(log) == 2; }));
    for (int retry = 2; retry <= 5; ++retry) {
        // A failure may come in within the frame that started its attempt, or only after the
        // advance: each round of 2.1 s can put the last failure 0.1 s further back, so the early
        // check looks 1.5 s on, short of 2 s after it however the failures came in.
        engine::Application::Advance(1.5);
        BaseLib::SocketHelper::Instance().WaitAndDispatch(100ms);
        EXPECT_EQ(Attempts(log), retry) << "retry " << retry << " came early";
        engine::Application::Advance(0.6);  // 2 s of game time after the last failure
        ASSERT_TRUE(PumpUntil([&] { return Attempts(log) == retry + 1; })) << "retry " << retry;
    }
    ASSERT_TRUE(PumpUntil([&] { return dialogs["lose"] == 1; }));
    EXPECT_EQ(dialogs["reconnect"], 0);  // never connected: no reconnect dialog
    EXPECT_EQ(Model().ReconnectTimes(), 0);
    EXPECT_FALSE(Model().IsConnected());
    engine::Application::Advance(5);
    BaseLib::SocketHelper::Instance().WaitAndDispatch(100ms);
    EXPECT_EQ(Attempts(log), 6);  // given up
}

}  // namespace
