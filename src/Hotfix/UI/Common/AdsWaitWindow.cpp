/*
 * Spins a circle during a wait with a time limit and gives the game its time scale back
 * afterwards. Refresh starts the spinner and a repeating timer, and OnTimerUpdate compares the
 * clock with the start time until the limit has passed. StopWaiting removes both; restart,
 * timeout, hide, dispose and destruction share it, so it must also work when nothing is running.
 */
#include "Hotfix/UI/Common/AdsWaitWindow.h"

#include <cmath>

#include "BaseLib/Timer/TimerHeap.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Core/Time.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

const ViewBind<AdsWaitWindow> AdsWaitWindow::kBindings[3] = {
    {"SafeArea/tips", &AdsWaitWindow::_tips},
    {"SafeArea/circle/circle", &AdsWaitWindow::_circle},
    {"SafeArea/circle/time", &AdsWaitWindow::_time},
};

namespace {
constexpr float kSpinStep = 1.0f / 60.0f;  // 0.016666668 s
constexpr float kSpinDegrees = -2.5f;      // clockwise, 150 degrees a second
}  // namespace

// The timer callback captures a plain this, so the timer must be gone before the object is.
AdsWaitWindow::~AdsWaitWindow() { StopWaiting(); }

void AdsWaitWindow::ParseComponent() { Bind(*this, kBindings); }

int64_t AdsWaitWindow::LocalNowMs() { return static_cast<int64_t>(std::floor(engine::Time::UnscaledTime() * 1000.0)); }

void AdsWaitWindow::Refresh(const engine::Args&) {
    // Without this, a second show would add another timer and overwrite the id needed to delete
    // the first.
    StopWaiting();
    engine::Transform* circle = _circle ? _circle->gameObject()->transform() : nullptr;
    if (circle) circle->SetLocalEulerAngles({0, 0, 0});
    // Only the first show of a stay saves the scale: a second one would save the 1 set here.
    if (!m_scaleSaved) {
        timeScale = engine::Time::TimeScale();
        m_scaleSaved = true;
    }
    engine::Time::SetTimeScale(1.0f);
    if (circle) {
        engine::Ref<engine::Transform> spinner(circle);
        m_spin = engine::Tweens::Sequence();
        m_spin.AppendInterval(kSpinStep).AppendCallback([spinner] {
            if (engine::Transform* t = spinner.Get()) {
                const engine::Vector3 e = t->LocalEulerAngles();
                t->SetLocalEulerAngles({e.x, e.y, e.z + kSpinDegrees});
            }
        });
        m_spin.SetLoops(-1).LinkTo(*circle);
    }
    windowWaitTime = LocalNowMs();
    timerTimes = 0;
    m_nTimerId = BaseLib::TimerHeap::AddTimer(0, kTickMs, [this] { OnTimerUpdate(); });
}

void AdsWaitWindow::OnTimerUpdate() {
    ++timerTimes;
    // The limit itself still counts as waiting: with kWaitMs at 6000, an elapsed 6000 ms returns
    // here and 6001 ms goes on.
    if (LocalNowMs() - windowWaitTime <= kWaitMs) return;
    // Stopped before the failure action, so no further tick can report the same wait again.
    StopWaiting();
    TipWindow::AddTips(kFailTip);
    // The action may close this window itself (the advertisement model does); closing twice is harmless.
    const std::function<void()> action = failCb;
    if (action) action();
    OnClose();
}

void AdsWaitWindow::StopWaiting() {
    if (m_nTimerId != 0) BaseLib::TimerHeap::DelTimer(m_nTimerId);
    m_nTimerId = 0;
    m_spin.Kill();
}

void AdsWaitWindow::Hide(bool hideSubView) {
    UIWindowBase::Hide(hideSubView);
    StopWaiting();
    // The flag makes the restore happen once per stay; a repeated Hide leaves a scale set since
    // then alone.
    if (m_scaleSaved) {
        engine::Time::SetTimeScale(timeScale);
        m_scaleSaved = false;
    }
}

void AdsWaitWindow::Dispose() {
    StopWaiting();
    UIWindowBase::Dispose();
}

}  // namespace Hotfix
