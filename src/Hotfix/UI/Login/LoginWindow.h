// The login window (window 2, Bottom layer). The login stage opens it; every show starts the log-in
// to the game server, and the window moves the application to the home stage when the server says
// "ok".
//
// Two roads, chosen on every show:
// - A phone (or a mini-game host, whose player identity the login stage has already waited for):
//   the window shows nothing of its own and calls LoginModel::Connect at once, exactly once per show.
// - A browser host: the window reuses the account remembered in the preference "h5_account" (the
//   account, "|", then its expiry in Unix milliseconds, UTC) while that expiry lies strictly after
//   TimeUtil::Now and the account is on the allow-list; otherwise it shows the keypad. An accepted
//   account becomes the player identity (DeviceUtil::SetOpenId) sent in the log-in request. Only a
//   keypad log-in stores (and so renews) the remembered account, for seven days.
//
// What callers rely on:
// - A stored value that is malformed (no "|", an expiry that is not a decimal 64-bit integer, a
//   second "|") counts as empty: the keypad shows; nothing throws. The comparison with the clock
//   never overflows.
// - The allow-list `Accounts` is copied at construction from the configured accounts
//   (SetConfiguredAccounts; the client passes its settings' "h5Accounts"). Where that list comes from
//   is the implementer's choice; empty by default, and with it empty every account is refused.
// - The log-in result is observed only while the window is shown: a reply that arrives after the
//   login stage closed the window changes nothing here.
// - The account is written to the log only in the one green line "h5_account:" + the stored value
//   (made printable), which the logger writes only while the log is switched on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIWindows/UIWindowBase.h"
#include "engine/Math/Math.h"
#include "engine/UI/InputField.h"

namespace Hotfix {

class LoginWindow : public UIWindowBase {
public:
    static constexpr const char* kLayout = "Common/LoginWindow";
    static constexpr uint32_t kWindowId = 2;
    static constexpr const char* kAccountKey = "h5_account";
    static constexpr int64_t kRememberMs = 604800000;  // seven days
    static constexpr const char* kWrongAccountTip = "账号错误,请重新输入!";
    static constexpr const char* kFailedText = "Login to game server failed, network error.";
    static constexpr const char* kSuccessText = "Socket Login Success";

    LoginWindow();

    static const ViewBind<LoginWindow> kBindings[17];

    uint32_t WindowId() const override { return kWindowId; }
    WindowLayer Layer() const override { return WindowLayer::Bottom; }
    void Refresh(const engine::Args& arg) override;
    std::vector<EventObserver> EventObservers() override;

    void RequestLogin();
    bool CheckAccount(std::string_view account) const;
    void OnLoginResult(const BaseEvent& evt);
    void GotoNextStage();
    void ShowMessage(engine::Color color, const std::string& message);

    // The remembered account of a stored "h5_account" value and its expiry; nullopt for a value
    // that counts as empty (empty or malformed).
    struct Remembered {
        std::string account;
        int64_t expiry = 0;
    };
    static std::optional<Remembered> ParseRemembered(std::string_view stored);

    // The allow-list every later window starts with.
    static void SetConfiguredAccounts(std::vector<std::string> accounts);
    // Whether the system runs in a browser host; empty (the default): DeviceUtil::IsInH5Game.
    static void SetBrowserHostQuery(std::function<bool()> query);
    static void ResetForTests();

    // The allow-list of account numbers.
    std::vector<std::string> Accounts;

    // What the window shows, for tests and pictures.
    engine::InputField* Input() const { return m_inputField.Get(); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    static bool InBrowserHost();
    void OnDigit(engine::Button* button);
    void OnDelete();
    void OnLoginClick();

    engine::Ref<engine::GameObject> _result;
    engine::Ref<engine::TextGraphic> _rText;
    engine::Ref<engine::GameObject> _loginPop;
    engine::Ref<engine::GameObject> _input;
    engine::Ref<engine::TextGraphic> _account;
    engine::Ref<engine::Button> _1, _2, _3, _4, _5, _6, _7, _8, _9, _0;
    engine::Ref<engine::Button> _btnDel;
    engine::Ref<engine::Button> _btnLogin;
    engine::Ref<engine::InputField> m_inputField;  // the input field on `_input`

    static inline std::vector<std::string> s_configuredAccounts;
    static inline std::function<bool()> s_browserHost;
};

}  // namespace Hotfix
