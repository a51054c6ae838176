// The advertisement-wait window (window 8, Tip layer, not stacked: it neither hides the tip window
// nor restores anything when it closes). The advertisement model opens it while a rewarded
// advertisement loads and closes it when the advertisement succeeds or fails; the window spins its
// circle, holds the game at normal speed while it is up, and gives up after its wait.
//
// What callers rely on:
// - The wait is measured on the engine's unscaled real time since start, a local monotonic clock:
//   a jump of the server clock neither ends it early nor, before the first server reply, stops it
//   from ending. After kWaitMs of that time the window shows the tip "Loading AD. failed", runs the
//   failure action (when set) and closes itself; it always reports the failure before it closes, so
//   the advertisement model's request never stays waiting behind a window that went away.
// - The time scale the game had when the window came up is restored when it goes: a second show
//   while up restarts the wait but keeps the scale the first show saved (a battle at double speed
//   comes back at double speed). Hiding a window that is not up changes no time scale.
// - Its 100 ms timer and its spinner run only while it is up; hide and dispose remove both.
#pragma once

#include <cstdint>
#include <functional>

#include "Hotfix/SDK/IAdsWaitWindow.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIWindows/UIWindowBase.h"
#include "engine/Tweens/TweenSequence.h"

namespace Hotfix {

class AdsWaitWindow : public UIWindowBase, public IAdsWaitWindow {
public:
    static constexpr const char* kLayout = "Common/AdsWaitWindow";
    static constexpr uint32_t kWindowId = 8;
    static constexpr int64_t kWaitMs = 6000;
    static constexpr int32_t kTickMs = 100;
    static constexpr const char* kFailTip = "Loading AD. failed";

    AdsWaitWindow() : UIWindowBase(kLayout) {}
    ~AdsWaitWindow() override;

    static const ViewBind<AdsWaitWindow> kBindings[3];

    uint32_t WindowId() const override { return kWindowId; }
    WindowLayer Layer() const override { return WindowLayer::Tip; }
    bool Stack() const override { return false; }
    void SetFailCallBack(std::function<void()> action) override { failCb = std::move(action); }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;

    // The timer id while up, 0 otherwise; ticks since the last show.
    uint32_t TimerId() const { return m_nTimerId; }
    int32_t TimerTimes() const { return timerTimes; }

protected:
    void ParseComponent() override;

private:
    static int64_t LocalNowMs();
    void OnTimerUpdate();
    void StopWaiting();

    engine::Ref<engine::TextGraphic> _tips;
    engine::Ref<engine::Image> _circle;
    engine::Ref<engine::TextGraphic> _time;
    engine::TweenSequence m_spin;
    uint32_t m_nTimerId = 0;
    float timeScale = 1.0f;
    bool m_scaleSaved = false;  // timeScale holds the scale to give back
    int64_t windowWaitTime = 0;
    int32_t timerTimes = 0;
    std::function<void()> failCb;
};

}  // namespace Hotfix
