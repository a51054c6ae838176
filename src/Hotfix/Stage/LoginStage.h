// The stage of the log-in: it shows the login window, through which the player is logged in (the
// window and the log-in model do it; on success the window asks for the home stage). Inside a
// mini-game host it first waits until the host has given the player's identity. While the window
// works, the loading bar runs from 1 % to 100 % in five seconds under "Connecting to Server...".
// The stage is also where the application returns after a kick or a failed server reply.
//
// Without a login window (a build whose screens provide none) the stage stops here and says so (log
// and loading view). At most one progress timer exists: entry and exit both remove it.
#pragma once

#include <cstdint>
#include <memory>

#include "Hotfix/Stage/StageBase.h"

namespace Hotfix {

class LoginStage : public StageBase {
public:
    static constexpr uint32_t kTickMs = 50;
    static constexpr int32_t kTicks = 100;

    LoginStage() : StageBase(StageType::LoginStage) {}
    ~LoginStage() override;

    void OnExit() override;
    void Dispose() override;
    void RemoveTimer();
    uint32_t TimerKey() const { return _timerKey; }

protected:
    engine::Task<> OnEnter(engine::Args args) override;

private:
    struct Progress {
        int32_t counter = 0;
    };
    void Tick(Progress& progress);

    uint32_t _timerKey = 0;
};

}  // namespace Hotfix
