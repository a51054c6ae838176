/*
 * Opens the login window, after waiting for the player's identity in a mini-game host, and then
 * lets a repeating timer move the loading bar. The timer works on its own once OnEnter has
 * finished, and its callback uses the stage through a plain pointer. For that reason every way
 * out, OnExit, Dispose and the destructor, removes it.
 */
#include "Hotfix/Stage/LoginStage.h"

#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/Loading.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Rendering/Camera.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

LoginStage::~LoginStage() { RemoveTimer(); }

engine::Task<> LoginStage::OnEnter(engine::Args) {
    // The counter is shared with the timer's callback, which still needs it after this coroutine
    // has ended.
    auto progress = std::make_shared<Progress>();
    using BaseLib::DeviceUtil;
    if (!DeviceUtil::IsEditor() && (DeviceUtil::IsInWxGame() || DeviceUtil::IsInDyGame() || DeviceUtil::IsInAliPayGame())) {
        BaseLib::Loading::ShowLoading("小游戏登录中", 0, true);
        while (!DeviceUtil::HasOpenId()) co_await engine::DelayMs(500);
    }
    BaseLib::Loading::ShowLoading("Logging in...", 0, true);
    WindowManager& windows = WindowManager::Instance();
    WindowManager::InitScreenArea(engine::Camera::Main());
    if (!windows.GetWindow(UIWindowHelper::kLoginWindow)) {
        ReportStop("the login window (window 2) is not built yet: the client stops at the login stage");
        co_return;
    }
    co_await windows.OpenWindow(UIWindowHelper::kLoginWindow, {});
    AlertDialogView::CloseAll();
    // A timer left from an earlier entry goes first; otherwise its key would be overwritten below
    // and it could no longer be removed.
    RemoveTimer();
    progress->counter = 0;
    _timerKey = BaseLib::TimerHeap::AddTimer(0, kTickMs, [this, progress] { Tick(*progress); });
    Enabled = true;
}

void LoginStage::Tick(Progress& progress) {
    // Calls 1 to 100 set the bar from 0.01 to 1.0, and call 101 only removes the timer. Nothing
    // may touch progress after that removal, since the callback that owns it may be gone.
    if (++progress.counter > kTicks) {
        RemoveTimer();
        return;
    }
    BaseLib::Loading::ShowLoading("Connecting to Server...", static_cast<float>(progress.counter) * 0.01f, true);
}

void LoginStage::RemoveTimer() {
    // Key 0 means that no timer exists, so removing twice, as OnExit followed by Dispose does, has
    // no effect the second time.
    if (_timerKey == 0) return;
    BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = 0;
}

void LoginStage::OnExit() {
    Enabled = false;
    WindowManager::Instance().CloseWindow(UIWindowHelper::kLoginWindow);
    BaseLib::Loading::ShowLoading("Loading...", 0, true);
    RemoveTimer();
    SoundManager::Instance().StopAll();
}

void LoginStage::Dispose() {
    RemoveTimer();
    StageBase::Dispose();
}

}  // namespace Hotfix
