// The login window over the real log-in model and a real local game server on 127.0.0.1: the phone
// road's one request, the browser host's keypad and remembered account (valid, expired, equal to
// now, malformed), the allow-list, the result lines, and a server that refuses or hangs.
#include "Hotfix/UI/Login/LoginWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BaseLib/Module/ClientSettings.h"
#include "BaseLib/Net/HttpRequestHelper.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/Data/Login/GameModelRegistry.h"
#include "Hotfix/Data/Login/LoginEvent.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/UI/Play/LoginPlays.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "Hotfix/UI/support/ScreensGameServer.h"
#include "engine/Net/HttpClient.h"
#include "engine/Net/Utf8.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/Preferences.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tools/gameserver/lib/GameServer.h"

namespace {

using namespace Hotfix;
using Kind = gameserver::GameServer::Fault::Kind;
using screenstest::ScreensFixture;

// Tests choose a road through Open, let frames or real time pass, then compare the window's texts,
// the stage entries and the requests the server recorded. The window comes from the WindowManager,
// so its static settings are reset after each test.
class LoginWindowTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its server. TearDown still runs.
        ASSERT_TRUE(local.Start());
    }
    void TearDown() override {
        // The server stops before the window's static state and the fixture go. The paths are
        // restored last, once the base TearDown is through.
        local.Stop();
        LoginWindow::ResetForTests();
        ScreensFixture::TearDown();
        screenstest::ScreensGameServer::RestorePaths();
    }

    static LoginWindow* Window() { return WindowManager::Instance().GetWindow<LoginWindow>(LoginWindow::kWindowId); }
    // As the login stage opens it; the layout arrives a frame later.
    void Open(bool browserHost, std::vector<std::string> accounts = {}) {
        // The host query and the accounts must be in place before OpenWindow, because opening
        // picks the road and checks the remembered account. The flag is captured by value, as the
        // stored query outlives this call.
        LoginWindow::SetBrowserHostQuery([browserHost] { return browserHost; });
        Window()->Accounts = std::move(accounts);
        engine::Fire(WindowManager::Instance().OpenWindow(LoginWindow::kWindowId, {}));
        Frames(2);
        ASSERT_TRUE(Window()->IsShow());
    }
    // Returns false when the time runs out before the condition holds. The time is real time,
    // since the replies come over a socket.
    static bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        return screenstest::ScreensGameServer::RunUntil(done, maxSeconds);
    }
    // Keeps the recorded requests for the download path, which is where the log-in arrives, and
    // returns them as copies in the order received.
    std::vector<gameserver::GameServer::RequestRecord> LogInRequests() const {
        std::vector<gameserver::GameServer::RequestRecord> out;
        for (auto& r : server->Requests())
            if (r.path == gameserver::GameServer::kDownloadPath) out.push_back(r);
        return out;
    }
    // Waits in real time until nothing is in flight; the requests the server saw are then logged.
    static void Settle() {
        auto& http = engine::HttpClient::Instance();
        // At most 300 waits of 10 ms, about three seconds. Tests call this before they claim that
        // no request was sent, since one in flight would not be in the server's record yet.
        for (int i = 0; i < 300 && http.InFlight() > 0; ++i) http.WaitAndDispatch(std::chrono::milliseconds(10));
    }

    // A child that does not exist counts as hidden, and so does an active child under a hidden
    // parent.
    bool Shown(const std::string& child) const {
        engine::GameObject* go = Window()->Find(child);
        return go && go->ActiveInHierarchy();
    }
    std::string ResultText() const { return Window()->Find<engine::TextGraphic>("SafeArea/result/rText")->GetText(); }
    std::string AccountText() const {
        return Window()->Find<engine::TextGraphic>("SafeArea/loginPop/input/account")->GetText();
    }
    // Digits, "btnDel" and "btnLogin" are all children of the keyboard, so one helper taps any of
    // them.
    void Key(const std::string& name) { Tap(PathIn(*Window(), "SafeArea/loginPop/keyboard/" + name)); }
    // Waits for exactly one entry into the home stage. A test that gets home repeatedly has to
    // compare with an earlier count instead.
    bool LoggedInHome() { return RunUntil([this] { return Entries(StageType::HomeStage) == 1; }); }

    // Must stay declared above the reference below, which is bound to its member; members are
    // initialised in the order of declaration.
    screenstest::ScreensGameServer local;
    // A reference to the owning pointer, so a test can reset it and take the server away.
    std::unique_ptr<gameserver::GameServer>& server = local.server;
};

TEST_F(LoginWindowTest, OnAPhoneTheWindowShowsNothingOfItsOwnSendsOneRequestAndGoesHomeOnOk) {
    Open(false);
    EXPECT_FALSE(Shown("SafeArea/result"));
    EXPECT_FALSE(Shown("SafeArea/loginPop"));
    ASSERT_TRUE(LoggedInHome());
    // The size is asserted fatally before element 0 is read.
    ASSERT_EQ(LogInRequests().size(), 1u);
    EXPECT_EQ(LogInRequests()[0].mac, BaseLib::DeviceUtil::GetDeviceId());
    EXPECT_TRUE(Shown("SafeArea/result"));
    EXPECT_EQ(ResultText(), "<color=#00FF00>Socket Login Success</color>");
    // On the phone road the identity is the device id itself, and no open id is set.
    EXPECT_FALSE(BaseLib::DeviceUtil::HasOpenId());
    EXPECT_TRUE(LoginModel::Instance().Initialized());
    // Shown again (the login stage entered once more), the window starts one more request.
    WindowManager::Instance().CloseWindow(LoginWindow::kWindowId);
    engine::Fire(WindowManager::Instance().OpenWindow(LoginWindow::kWindowId, {}));
    // No frame has run since the window was reopened: the old success line must be hidden by the
    // opening itself. The request count below includes the first log-in, hence 2.
    EXPECT_FALSE(Shown("SafeArea/result"));
    ASSERT_TRUE(RunUntil([this] { return LogInRequests().size() == 2; }));
}

TEST_F(LoginWindowTest, TheKeypadTypesDigitsAndDeletesTheLastOne) {
    Open(true);
    EXPECT_TRUE(Shown("SafeArea/loginPop"));
    EXPECT_FALSE(Shown("SafeArea/result"));
    // 1, 2, 3 gives "123", the deletion leaves "12", and 4 makes "124". The input and the shown
    // label are separate objects and have to agree.
    for (const char* k : {"1", "2", "3", "btnDel", "4"}) Key(k);
    EXPECT_EQ(Window()->Input()->GetText(), "124");
    EXPECT_EQ(AccountText(), "124");
    for (int i = 0; i < 4; ++i) Key("btnDel");  // one more than there is: nothing
    EXPECT_EQ(Window()->Input()->GetText(), "");
    Key("0");
    EXPECT_EQ(AccountText(), "0");
    // Typing alone must not log in; a request still under way is given time to reach the server's
    // record before the check.
    Settle();
    EXPECT_TRUE(LogInRequests().empty());
}

// A remembered value against the clock of the fixture (kDeviceNow) and the allow-list {"124"}.
struct RememberedCase {
    // Also serves as the test's name suffix, so it must be unique in the suite and hold letters
    // and digits only.
    const char* what;
    // The stored form is the account, one bar, then the expiry in milliseconds.
    std::string stored;
    bool logsIn;
};

// GoogleTest finds this overload by its name and prints the short label instead of the raw bytes
// of the struct.
void PrintTo(const RememberedCase& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds GetParam to a fixture that already derives from Test, so the helpers
// above can be reused.
class LoginRememberedTest : public LoginWindowTest, public ::testing::WithParamInterface<RememberedCase> {};

TEST_P(LoginRememberedTest, ARememberedAccountLogsInOnlyWhileValidAndAllowed) {
    const RememberedCase& c = GetParam();
    // Written before Open, because the window reads the remembered value while it opens.
    engine::Preferences::SetString(LoginWindow::kAccountKey, c.stored);
    Open(true, {"124"});
    // The value is logged in printable form, for refused ones too, so control characters do not
    // reach the log raw.
    EXPECT_TRUE(log.Contains("h5_account:" + engine::Utf8::Printable(c.stored)));
    if (!c.logsIn) {
        EXPECT_TRUE(Shown("SafeArea/loginPop"));
        EXPECT_FALSE(BaseLib::DeviceUtil::HasOpenId());
        Settle();
        EXPECT_TRUE(LogInRequests().empty());
        return;
    }
    EXPECT_FALSE(Shown("SafeArea/loginPop"));
    // The account has replaced the device's own id by the time the window is open, so the request
    // that follows carries "124".
    EXPECT_EQ(BaseLib::DeviceUtil::GetDeviceId(), "124");
    ASSERT_TRUE(LoggedInHome());
    ASSERT_EQ(LogInRequests().size(), 1u);
    EXPECT_EQ(LogInRequests()[0].mac, "124");
    // A log-in with the remembered account does not renew it.
    EXPECT_EQ(engine::Preferences::GetString(LoginWindow::kAccountKey), c.stored);
}

const std::string kNow = std::to_string(ScreensFixture::kDeviceNow);
// An expiry must lie strictly after now: one second later logs in, equal to now does not. The
// malformed rows are built to fail for one reason. With "0x" appended, the digits alone would be
// ten times now and so valid, leaving the x as the cause; the second bar follows a valid expiry.
// For the 64-bit minimum, subtracting now would overflow, so a difference is no substitute for
// comparing the two values.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginRememberedTest,
    ::testing::Values(RememberedCase{"ValidForOneMoreSecond", "124|" + std::to_string(ScreensFixture::kDeviceNow + 1000), true},
                      RememberedCase{"ExpiredASecondAgo", "124|" + std::to_string(ScreensFixture::kDeviceNow - 1000), false},
                      RememberedCase{"ExpiringNow", "124|" + kNow, false},
                      RememberedCase{"NotOnTheAllowList", "125|" + std::to_string(ScreensFixture::kDeviceNow + 1000), false},
                      RememberedCase{"Empty", "", false},
                      RememberedCase{"NoBar", "124", false},
                      RememberedCase{"NoExpiry", "124|", false},
                      RememberedCase{"ExpiryNotANumber", "124|soon", false},
                      RememberedCase{"ExpiryWithTrailingText", "124|" + kNow + "0x", false},
                      RememberedCase{"ExpiryBeyond64Bits", "124|99999999999999999999999", false},
                      RememberedCase{"FarNegativeExpiry", "124|-9223372036854775808", false},
                      RememberedCase{"ASecondBar", "124|" + std::to_string(ScreensFixture::kDeviceNow + 1000) + "|1", false},
                      RememberedCase{"ControlCharacters", "\x1b[31m124|\n", false}),
    [](const ::testing::TestParamInfo<RememberedCase>& info) { return std::string(info.param.what); });

TEST_F(LoginWindowTest, ARefusedAccountShowsTheTipClearsTheInputAndKeepsTheKeypad) {
    Open(true, {"124"});
    // "125" differs from the allowed "124" in its last digit alone.
    for (const char* k : {"1", "2", "5"}) Key(k);
    Key("btnLogin");
    // Gives the tip time to appear before it is read.
    Advance(0.5);
    EXPECT_EQ(Tips(), std::vector<std::string>{"账号错误,请重新输入!"});
    EXPECT_EQ(Window()->Input()->GetText(), "");
    EXPECT_EQ(AccountText(), "");
    EXPECT_TRUE(Shown("SafeArea/loginPop"));
    EXPECT_FALSE(BaseLib::DeviceUtil::HasOpenId());
    // A refusal must not create the key at all, so its presence is checked and not just its value.
    EXPECT_FALSE(engine::Preferences::HasKey(LoginWindow::kAccountKey));
    Settle();
    EXPECT_TRUE(LogInRequests().empty());
}

// An empty list means nobody is allowed, not that the check is switched off.
TEST_F(LoginWindowTest, WithAnEmptyAllowListEveryTypedAccountIsRefused) {
    Open(true);
    Key("1");
    Key("btnLogin");
    Advance(0.5);
    EXPECT_EQ(Tips(), std::vector<std::string>{"账号错误,请重新输入!"});
    EXPECT_FALSE(BaseLib::DeviceUtil::HasOpenId());
}

TEST_F(LoginWindowTest, AnAcceptedAccountIsTheIdentityIsRememberedForSevenDaysOnDiskAndLogsIn) {
    Open(true, {"124"});
    // The shown text may carry zero-width spaces: they are not part of the account.
    Window()->Find<engine::TextGraphic>("SafeArea/loginPop/input/account")->SetText("1\xE2\x80\x8B" "24\xE2\x80\x8B");
    // The log-in reads the shown label, which was set directly without a tap on the digits. The
    // literal above is split because a hex escape would otherwise swallow the 2 and the 4 after
    // it.
    Key("btnLogin");
    EXPECT_EQ(BaseLib::DeviceUtil::GetDeviceId(), "124");
    // Seven days in milliseconds: 7 * 24 * 3600 * 1000 = 604800000, counted from the fixture's
    // clock.
    const std::string remembered = "124|" + std::to_string(kDeviceNow + 604800000);
    EXPECT_EQ(engine::Preferences::GetString(LoginWindow::kAccountKey), remembered);
    engine::Preferences::ReloadForTests();  // saved at once: a restart finds it
    EXPECT_EQ(engine::Preferences::GetString(LoginWindow::kAccountKey), remembered);
    ASSERT_TRUE(LoggedInHome());
    ASSERT_EQ(LogInRequests().size(), 1u);
    EXPECT_EQ(LogInRequests()[0].mac, "124");
    EXPECT_EQ(ResultText(), "<color=#00FF00>Socket Login Success</color>");
}

// What a log-in result does to the shown window.
struct ResultCase {
    const char* what;
    // An absent status sends the event without any payload, which is a different case from a reply
    // whose status is not "ok".
    std::optional<std::string> status;  // none: no payload
    bool home;
    const char* line;  // nullptr: the result line stays hidden
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.what; }

class LoginResultTest : public LoginWindowTest, public ::testing::WithParamInterface<ResultCase> {};

// The event is dispatched straight from the model, so the window's handling is tested without a
// server reply.
TEST_P(LoginResultTest, TheResultLineAndTheStageFollowThePayload) {
    const ResultCase& c = GetParam();
    Open(true);  // the keypad road starts no request of its own
    if (c.status) {
        HttpResponseData reply;
        reply.status = *c.status;
        LoginModel::Instance().DispatchEvent(LoginEvent::LoginResult, reply);
    } else {
        LoginModel::Instance().DispatchEvent(LoginEvent::LoginResult);
    }
    Frames(3);
    // The three outcomes are kept apart: no payload gives the red line and no stage change, "ok"
    // the green line and home, and another status neither. The window itself stays open in all of
    // them.
    EXPECT_EQ(Entries(StageType::HomeStage), c.home ? 1 : 0);
    EXPECT_EQ(Shown("SafeArea/result"), c.line != nullptr);
    if (c.line) {
        EXPECT_EQ(ResultText(), c.line);
    }
    EXPECT_TRUE(Window()->IsShow());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginResultTest,
    ::testing::Values(ResultCase{"NoPayload", std::nullopt, false, "<color=#FF0000>Login to game server failed, network error.</color>"},
                      ResultCase{"Ok", "ok", true, "<color=#00FF00>Socket Login Success</color>"},
                      ResultCase{"OtherStatus", "fail", false, nullptr}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.what); });

TEST_F(LoginWindowTest, ResultColoursAreRoundedHalfToEvenAndHeldToTwoDigits) {
    Open(true);
    struct Row {
        engine::Color color;
        const char* code;
    };
    // Channels are multiplied by 255. 0.5 gives 127.5, which goes to the even 128, hex 80; 0.002
    // gives 0.51 and becomes 01; 0.998 gives 254.49 and becomes FE; 0.25 gives 63.75 and becomes
    // 40. Values outside 0 to 1 are clamped, since 1.5 would otherwise need three hex digits.
    for (const Row& r : {Row{{0.5f, 0.5f, 0.5f, 1}, "808080"}, Row{{0.002f, 0.998f, 0.25f, 1}, "01FE40"},
                         Row{{1.5f, -0.5f, 0, 1}, "FF0000"}}) {
        Window()->ShowMessage(r.color, "x");
        EXPECT_EQ(ResultText(), std::string("<color=#") + r.code + ">x</color>");
    }
}

TEST_F(LoginWindowTest, AResultAfterTheWindowClosedChangesNothing) {
    Open(true);
    WindowManager::Instance().CloseWindow(LoginWindow::kWindowId);
    HttpResponseData reply;
    reply.status = "ok";
    // The same "ok" reply takes an open window home, so a closed one must no longer react to it.
    LoginModel::Instance().DispatchEvent(LoginEvent::LoginResult, reply);
    Frames(3);
    EXPECT_EQ(Entries(StageType::HomeStage), 0);
}

TEST_F(LoginWindowTest, AServerThatRefusesTheConnectionLeavesTheWindowWithTheFailureLine) {
    // The address is copied first, because the server object that knows it is destroyed on the
    // next line.
    const std::string url = server->BaseUrl();
    server.reset();  // nothing listens on that port any more
    ASSERT_TRUE(BaseLib::HttpRequestHelper::SetServerUrl(url));
    Open(false);
    ASSERT_TRUE(RunUntil([this] { return Shown("SafeArea/result"); }));
    EXPECT_EQ(ResultText(), "<color=#FF0000>Login to game server failed, network error.</color>");
    // The condition is never true, so this just lets three seconds pass; the returned false is
    // expected and ignored.
    RunUntil([] { return false; }, 3);  // the model retries; each failure shows the line again
    EXPECT_TRUE(Window()->IsShow());
    EXPECT_EQ(Entries(StageType::HomeStage), 0);
    // A failed log-in on the phone road does not fall back to the keypad.
    EXPECT_FALSE(Shown("SafeArea/loginPop"));
}

TEST_F(LoginWindowTest, AHangingServerLeavesTheWindowWaitingThenFailingAndTheRetryLogsIn) {
    // The fault is added before Open, since the phone road sends its request as the window opens.
    server->AddFault({Kind::NoAnswer, gameserver::GameServer::kDownloadPath, {}, 1});
    Open(false);
    Advance(0.5);
    EXPECT_FALSE(Shown("SafeArea/result"));  // still waiting for the answer
    EXPECT_EQ(Entries(StageType::HomeStage), 0);
    // The failure line has to appear within RunUntil's default ten seconds, so the client's own
    // time limit must stay below that.
    ASSERT_TRUE(RunUntil([this] { return Shown("SafeArea/result"); }));
    EXPECT_EQ(ResultText(), "<color=#FF0000>Login to game server failed, network error.</color>");
    EXPECT_EQ(Entries(StageType::HomeStage), 0);
    // The fault held one request; the model's own retry is answered.
    ASSERT_TRUE(LoggedInHome());
    EXPECT_EQ(ResultText(), "<color=#00FF00>Socket Login Success</color>");
}

TEST(LoginAccounts, TheAllowListComesFromTheSettingsAndEveryNewWindowStartsWithIt) {
    std::optional<BaseLib::ClientSettings> none = BaseLib::ClientSettings::Parse("{}", "test");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->h5Accounts.empty());
    std::optional<BaseLib::ClientSettings> s = BaseLib::ClientSettings::Parse(R"({"h5Accounts": ["124", "9001"]})", "test");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->h5Accounts, (std::vector<std::string>{"124", "9001"}));
    // An override replaces the list instead of adding to it: 124 and 9001 are gone, and the comma
    // splits the value into two accounts.
    ASSERT_TRUE(s->ApplyOverride("h5Accounts=7,8"));
    EXPECT_EQ(s->h5Accounts, (std::vector<std::string>{"7", "8"}));
    // An empty value clears the list; it does not produce one empty account.
    ASSERT_TRUE(s->ApplyOverride("h5Accounts="));
    EXPECT_TRUE(s->h5Accounts.empty());

    // Set before the window is constructed, because a window takes its accounts over at
    // construction.
    LoginWindow::SetConfiguredAccounts({"7", "8"});
    LoginWindow window;
    EXPECT_EQ(window.Accounts, (std::vector<std::string>{"7", "8"}));
    EXPECT_TRUE(window.CheckAccount("8"));
    // Accounts are compared whole: "78" is neither "7" nor "8", even though it joins the two.
    EXPECT_FALSE(window.CheckAccount("78"));
    // These tests have no fixture to tear down, so the static list is cleared by hand.
    LoginWindow::ResetForTests();
    EXPECT_TRUE(LoginWindow().Accounts.empty());
}

TEST(LoginAccounts, AccountsThatCouldNotBeRememberedAreRefusedWithoutShowingThem) {
    // Declared first, so that messages from all the refusals below are captured for the last
    // check.
    testsupport::LogCapture log;
    // In turn: a string in place of the array, a number as an element, an account with a bar, and
    // an empty account. The bar is refused because it separates account and expiry in the
    // remembered value.
    for (const char* json : {R"({"h5Accounts": "124"})", R"({"h5Accounts": [124]})", R"({"h5Accounts": ["secret|1"]})",
                             R"({"h5Accounts": [""]})"})
        EXPECT_FALSE(BaseLib::ClientSettings::Parse(json, "test")) << json;
    BaseLib::ClientSettings s;
    EXPECT_FALSE(s.ApplyOverride("h5Accounts=1,,2"));
    EXPECT_FALSE(s.ApplyOverride("h5Accounts=secret|1"));
    // The failed overrides left nothing behind, not even the valid 1 in front of the empty entry.
    EXPECT_TRUE(s.h5Accounts.empty());
    EXPECT_FALSE(log.Contains("secret"));
}

}  // namespace

// The scripted player's login plays: on a phone nothing is tapped; in a browser host it types the
// allowed account over what the keypad holds (a wrong digit deleted first), taps the log-in once
// and gets home, and the account never reaches the log.
TEST_F(LoginWindowTest, TheScriptedPlayerLogsInOnBothRoadsTappingOnlyTheKeypad) {
    struct Case {
        bool browserHost;
        std::string typedFirst;  // on the keypad before the player looks
        int moves;               // digits, deletions and the one log-in tap
    };
    // The expected moves: none on the phone; four digits and the log-in tap make 5; with "129" on
    // the keypad the 9 is deleted, 3 and 4 are typed onto the kept "12", and the log-in tap makes
    // 4.
    for (const Case& c : {Case{false, "", 0}, Case{true, "", 5}, Case{true, "129", 1 + 2 + 1}}) {
        SCOPED_TRACE(c.browserHost ? "browser host, typed \"" + c.typedFirst + "\"" : "phone");
        testsupport::LogCapture log;
        engine::Preferences::DeleteKey(LoginWindow::kAccountKey);  // no account remembered from the case before
        Open(c.browserHost, {"1234"});
        for (char k : c.typedFirst) Key(std::string(1, k));
        ScriptedPlayer player;
        AddLoginPlays(player);
        // Home entries add up over the cases, so each one waits for one more than before;
        // LoggedInHome would fit the first case alone.
        const int homes = Entries(StageType::HomeStage);
        ASSERT_TRUE(RunUntil([&] {
            // The player is stepped from inside the condition, so its moves and the check for home
            // alternate until the stage changes.
            EXPECT_TRUE(player.Step(driver)) << player.Failure();
            return Entries(StageType::HomeStage) == homes + 1;
        }));
        EXPECT_EQ(player.MovesMade(), c.moves);
        if (c.browserHost) EXPECT_EQ(player.History().back(), "taps the log-in button of the account keypad");
        EXPECT_FALSE(log.Contains("the player types 1")) << "the move names no digit";
        // Closing and settling here keep this case's window and requests from running into the
        // next one.
        WindowManager::Instance().CloseWindow(LoginWindow::kWindowId);
        Settle();
    }
}
