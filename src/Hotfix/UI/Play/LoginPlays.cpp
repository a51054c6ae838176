#include "Hotfix/UI/Play/LoginPlays.h"

#include <memory>
#include <optional>
#include <string>

#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

// What the keypad play remembers across its looks at the screen.
struct KeypadState {
    std::weak_ptr<void> submittedShow;  // the window's showing in which the log-in was tapped
    std::string submittedText;          // what the input held then
    bool toldNoAccount = false;
};

bool SameShowing(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.expired() && !b.expired() && !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

void AddLoginPlays(ScriptedPlayer& player) {
    auto state = std::make_shared<KeypadState>();
    player.Add("login keypad", [state](ScriptedPlayer&) -> std::optional<ScriptedPlayer::Move> {
        LoginWindow* window = WindowManager::Instance().GetWindow<LoginWindow>(LoginWindow::kWindowId);
        if (!window || !window->IsShow() || !window->DisplayObject()) return std::nullopt;
        const engine::GameObject* keypad = window->Find("SafeArea/loginPop");
        if (!keypad || !keypad->ActiveInHierarchy() || !window->Input()) return std::nullopt;
        if (window->Accounts.empty()) {
            if (!state->toldNoAccount) engine::Log::Warning("client: the login keypad shows, but no account is allowed (the h5Accounts setting); the player cannot log in");
            state->toldNoAccount = true;
            return std::nullopt;
        }
        const std::string& account = window->Accounts.front();
        const std::string typed = window->Input()->GetText();
        // Tapped already in this showing and nothing changed since: the log-in is under way.
        if (SameShowing(state->submittedShow, window->Alive()) && typed == state->submittedText) return std::nullopt;
        const std::string root = engine::UITestDriver::PathOf(window->DisplayObject()) + "/SafeArea/loginPop/keyboard/";
        if (typed == account) {
            state->submittedShow = window->Alive();
            state->submittedText = typed;
            return ScriptedPlayer::Move{"taps the log-in button of the account keypad", root + "btnLogin", {}};
        }
        if (account.compare(0, typed.size(), typed) != 0)
            return ScriptedPlayer::Move{"deletes a wrong digit on the account keypad", root + "btnDel", {}};
        const std::string digit(1, account[typed.size()]);
        if (digit[0] < '0' || digit[0] > '9') {
            if (!state->toldNoAccount)
                engine::Log::Warning("client: the allowed account is not made of digits; the keypad cannot type it");
            state->toldNoAccount = true;
            return std::nullopt;
        }
        // The account stays out of the log: the move says a digit, not which.
        return ScriptedPlayer::Move{"types a digit of the account on the keypad", root + digit, {}};
    });
}

}  // namespace Hotfix
