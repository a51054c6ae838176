/*
 * Swings a pointer and reads a multiplier from its angle. Refresh starts the routine
 * ShowSlotsAnim, which launches one tween per half swing and reports frame by frame while it runs.
 * Stop ends both the routine and the tween, after which GetValue and PlayAnim work on a resting
 * pointer.
 */
#include "Hotfix/UI/Game/SlotsView.h"

#include <cmath>
#include <string>

#include "engine/Core/Time.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/TweenEase.h"
#include "engine/Tweens/Tweens.h"
#include "engine/Tweens/TweenSequence.h"

namespace Hotfix {

const ViewBind<SlotsView> SlotsView::kBindings[2] = {
    {"center", &SlotsView::_center},
    {"times", &SlotsView::_times},
};

void SlotsView::ParseComponent() { Bind(*this, kBindings); }

// Angles may arrive as a full turn: 350 becomes -10, its size 10 is not below 9 but below 24, and
// the result is 3. Both sides of the middle count alike.
int32_t SlotsView::ValueOfAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    a = std::fabs(a);
    if (a < 9.0f) return 4;
    if (a < 24.0f) return 3;
    return 2;
}

int32_t SlotsView::GetValue() const {
    if (!_center) return 1;
    return ValueOfAngle(_center->LocalEulerAngles().z);
}

void SlotsView::SetPointer(float degrees) {
    if (_center) _center->SetLocalEulerAngles({0, 0, degrees});
}

void SlotsView::Refresh(const engine::Args&) {
    if (_times) _times->gameObject()->SetActive(false);
    // The flag is cleared and the scope renewed before the routine starts, because an earlier Stop
    // leaves the flag set and the scope cancelled.
    _stop = false;
    m_swing.Renew();
    engine::Fire(m_swing, ShowSlotsAnim());
}

engine::Task<> SlotsView::ShowSlotsAnim() {
    float start = kSwingAngle;
    SetPointer(start);
    while (!_stop && _center) {
        engine::TransformTweens::LocalRotate(_center.Get(), {0, 0, -start}, kSwingSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetUpdate(true);
        // The wait uses unscaled time like the tween, so the direction turns when the tween has
        // had its full second.
        const double noted = engine::Time::UnscaledTime();
        while (engine::Time::UnscaledTime() - noted < kSwingSeconds) {
            if (OnValueChangeAction) OnValueChangeAction();
            co_await engine::NextFrame();
            if (_stop) co_return;  // stopped between two frames: not one more value
        }
        start = -start;
    }
}

void SlotsView::Stop() {
    _stop = true;
    m_swing.Cancel();
    // The tween runs apart from the routine; without this kill the pointer would drift on to the
    // end of its half swing and GetValue would change.
    if (_center) engine::Tweens::Kill(_center.Get());
}

void SlotsView::PlayAnim() {
    if (!_times) return;
    engine::Transform* t = _times->transform();
    _times->SetText("x" + std::to_string(GetValue()));
    engine::Tweens::Kill(t);
    t->SetLocalScale({0, 0, 0});
    _times->gameObject()->SetActive(true);
    engine::TweenSequence seq = engine::Tweens::Sequence();
    // The label's transform is set as the target so that the Kill calls here and in Hide find the
    // sequence. It lasts 0.3 + 0.3 + 0.2 = 0.8 seconds.
    seq.SetUpdate(true).SetTarget(t);
    seq.Append(engine::TransformTweens::Scale(t, {1.8f, 1.8f, 1.8f}, 0.3f));
    seq.AppendInterval(0.3f);
    seq.Append(engine::TransformTweens::Scale(t, {1, 1, 1}, 0.2f));
}

void SlotsView::Hide(bool hideSubView) {
    Stop();
    if (_times) engine::Tweens::Kill(_times->transform());
    UIBaseView::Hide(hideSubView);
}

}  // namespace Hotfix
