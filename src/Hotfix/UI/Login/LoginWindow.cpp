/*
 * Drives one log-in per show: Refresh hides both panels, then either connects or leaves the keypad
 * open. Keypad taps edit the input field, and OnLoginClick checks the account shown there against
 * Accounts. The identity must be set before RequestLogin, so that the request carries it. The
 * reply returns as a LoginModel event to OnLoginResult, which changes the stage or shows the
 * failure. SetConfiguredAccounts has to run before a window is constructed to affect it, while the
 * browser query is asked again on each Refresh.
 */
#include "Hotfix/UI/Login/LoginWindow.h"

#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Login/LoginEvent.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/Net/Http/HttpResponseData.h"
#include "Hotfix/Stage/StageManager.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Net/Utf8.h"
#include "engine/Platform/Preferences.h"

namespace Hotfix {

const ViewBind<LoginWindow> LoginWindow::kBindings[17] = {
    {"SafeArea/result", &LoginWindow::_result},
    {"SafeArea/result/rText", &LoginWindow::_rText},
    {"SafeArea/loginPop", &LoginWindow::_loginPop},
    {"SafeArea/loginPop/input", &LoginWindow::_input},
    {"SafeArea/loginPop/input/account", &LoginWindow::_account},
    {"SafeArea/loginPop/keyboard/1", &LoginWindow::_1},
    {"SafeArea/loginPop/keyboard/2", &LoginWindow::_2},
    {"SafeArea/loginPop/keyboard/3", &LoginWindow::_3},
    {"SafeArea/loginPop/keyboard/4", &LoginWindow::_4},
    {"SafeArea/loginPop/keyboard/5", &LoginWindow::_5},
    {"SafeArea/loginPop/keyboard/6", &LoginWindow::_6},
    {"SafeArea/loginPop/keyboard/7", &LoginWindow::_7},
    {"SafeArea/loginPop/keyboard/8", &LoginWindow::_8},
    {"SafeArea/loginPop/keyboard/9", &LoginWindow::_9},
    {"SafeArea/loginPop/keyboard/0", &LoginWindow::_0},
    {"SafeArea/loginPop/keyboard/btnDel", &LoginWindow::_btnDel},
    {"SafeArea/loginPop/keyboard/btnLogin", &LoginWindow::_btnLogin},
};

namespace {

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";  // U+200B

// One colour channel as two upper-case hexadecimal digits: times 255, nearest, halves to even.
int Channel(float c) {
    // With the default rounding mode 0.5 gives 127.5, which rounds to the even 128 and prints as
    // "80". Clamping comes before the cast because converting a float outside the range of int is
    // undefined; NaN becomes 0.
    const float v = std::nearbyint(c * 255.0f);
    return v <= 0.0f || std::isnan(v) ? 0 : v >= 255.0f ? 255 : static_cast<int>(v);
}

}  // namespace

LoginWindow::LoginWindow() : UIWindowBase(kLayout), Accounts(s_configuredAccounts) {}

void LoginWindow::SetConfiguredAccounts(std::vector<std::string> accounts) { s_configuredAccounts = std::move(accounts); }
void LoginWindow::SetBrowserHostQuery(std::function<bool()> query) { s_browserHost = std::move(query); }
void LoginWindow::ResetForTests() {
    s_configuredAccounts.clear();
    s_browserHost = nullptr;
}
bool LoginWindow::InBrowserHost() { return s_browserHost ? s_browserHost() : BaseLib::DeviceUtil::IsInH5Game(); }

void LoginWindow::ParseComponent() {
    Bind(*this, kBindings);
    // The input field is not in the binding table: it is looked up as a component of the bound
    // object, so Bind must run first. It stays empty when the object or the component is missing,
    // which is why the later uses test it.
    m_inputField = engine::Ref<engine::InputField>(_input ? _input->GetComponent<engine::InputField>() : nullptr);
    if (_input && !m_inputField) BaseLib::Logger::LogError("LoginWindow => \"SafeArea/loginPop/input\" has no input field");
    UIExtensions::UseDefaultFont(m_inputField.Get());
}

void LoginWindow::ParseComponentExt() {
    for (engine::Button* digit : {_1.Get(), _2.Get(), _3.Get(), _4.Get(), _5.Get(), _6.Get(), _7.Get(), _8.Get(), _9.Get(), _0.Get()})
        if (digit) ListenButton(digit, [this, ref = engine::Ref<engine::Button>(digit)] { OnDigit(ref.Get()); });
    ListenButton(_btnDel.Get(), [this] { OnDelete(); });
    ListenButton(_btnLogin.Get(), [this] { OnLoginClick(); });
}

std::vector<EventObserver> LoginWindow::EventObservers() {
    return {EventObserver(&LoginModel::Instance(), LoginEvent::LoginResult, EventListener(this, &LoginWindow::OnLoginResult))};
}

// Splits at the first bar and yields a value only when the part behind it is a whole number:
// "7|1700" gives account "7" with expiry 1700. An empty account, as in "|1700", still parses and
// is left for CheckAccount to judge.
std::optional<LoginWindow::Remembered> LoginWindow::ParseRemembered(std::string_view stored) {
    const size_t bar = stored.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::string_view expiry = stored.substr(bar + 1);
    Remembered r{std::string(stored.substr(0, bar)), 0};
    // The whole rest must be one decimal integer in range: "12|" or "12|9e9|x" is no expiry.
    const char* end = expiry.data() + expiry.size();
    // from_chars skips no blanks and takes no plus sign, so "7| 1700" fails at once, while "7|1700
    // " parses but stops short of the end and is refused by the next test. A number too large for
    // 64 bits is reported through ec.
    const auto [at, ec] = std::from_chars(expiry.data(), end, r.expiry);
    if (expiry.empty() || ec != std::errc() || at != end) return std::nullopt;
    return r;
}

void LoginWindow::Refresh(const engine::Args&) {
    // Both panels are hidden before a road is chosen, since a reused window may still show the
    // keypad or the message of its last show.
    if (_result) _result->SetActive(false);
    if (_loginPop) _loginPop->SetActive(false);
    // A reused window starts with an empty input, as on its first show.
    if (m_inputField) m_inputField->SetTextWithoutNotify("");
    if (!InBrowserHost()) {
        RequestLogin();
        return;
    }
    const std::string stored = engine::Preferences::GetString(kAccountKey, "");
    BaseLib::Logger::LogGreen("h5_account:" + engine::Utf8::Printable(stored));
    if (std::optional<Remembered> r = ParseRemembered(stored)) {
        // Compared, not subtracted: a far expiry or clock cannot overflow. Equal to now is expired.
        if (r->expiry > BaseLib::TimeUtil::Now() && CheckAccount(r->account)) {
            BaseLib::DeviceUtil::SetOpenId(r->account);
            RequestLogin();
            return;
        }
    }
    if (_loginPop) _loginPop->SetActive(true);
}

void LoginWindow::RequestLogin() { LoginModel::Instance().Connect(); }

bool LoginWindow::CheckAccount(std::string_view account) const {
    for (const std::string& a : Accounts)
        if (a == account) return true;
    return false;
}

void LoginWindow::OnDigit(engine::Button* button) {
    if (!button || !m_inputField) return;
    // The digit typed is the name of the button's own object, the last part of its path in
    // kBindings. Renaming such an object in the layout therefore changes both the binding and the
    // typed text.
    m_inputField->SetText(m_inputField->GetText() + button->gameObject()->Name());
}

void LoginWindow::OnDelete() {
    if (!m_inputField) return;
    std::string text = m_inputField->GetText();
    if (text.empty()) return;
    // The last character, not the last byte: continuation bytes go with their lead byte.
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // For "5é" the bytes are 35 C3 A9: the cut starts at A9, steps back over that continuation
    // byte to C3, and the erase leaves "5".
    text.erase(cut);
    m_inputField->SetText(std::move(text));
}

void LoginWindow::OnLoginClick() {
    std::string account = _account ? _account->GetText() : std::string();
    // CheckAccount compares exactly, so a single invisible mark in the displayed text would refuse
    // a listed account. The search resumes at the same index because the erase moves the following
    // bytes there, which also catches two marks in a row.
    for (size_t at = account.find(kZeroWidthSpace); at != std::string::npos; at = account.find(kZeroWidthSpace, at))
        account.erase(at, kZeroWidthSpace.size());
    if (!CheckAccount(account)) {
        TipWindow::AddTips(kWrongAccountTip);
        if (m_inputField) m_inputField->SetText("");
        return;
    }
    BaseLib::DeviceUtil::SetOpenId(account);
    // The format must stay the one ParseRemembered reads. For account "123" at clock value 1000
    // the stored text is "123|604801000".
    engine::Preferences::SetString(kAccountKey, account + "|" + std::to_string(BaseLib::TimeUtil::Now() + kRememberMs));
    engine::Preferences::Save();
    RequestLogin();
}

void LoginWindow::OnLoginResult(const BaseEvent& evt) {
    const HttpResponseData* reply = evt.Payload<HttpResponseData>();
    // No payload is treated as a network failure and shown in red. A reply with a status other
    // than "ok" leaves the window as it is.
    if (!reply) {
        ShowMessage(engine::Color(1, 0, 0, 1), kFailedText);
        return;
    }
    if (reply->status != "ok") return;
    GotoNextStage();
    ShowMessage(engine::Color(0, 1, 0, 1), kSuccessText);
}

void LoginWindow::GotoNextStage() {
    StageManager::Instance().EnterStage(StageType::HomeStage, {});
    Report::Build("login_mainscene").Track();
}

void LoginWindow::ShowMessage(engine::Color color, const std::string& message) {
    // The panel is switched on here because Refresh left it hidden. The colour goes into the text
    // as a tag, so Color(1, 0, 0, 1) becomes "<color=#FF0000>"; alpha is not used.
    if (_result) _result->SetActive(true);
    if (_rText)
        _rText->SetText(fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", Channel(color.r), Channel(color.g), Channel(color.b), message));
}

}  // namespace Hotfix
