// The guide window (window 6, Guide layer: above the windows and the normal dialogs, below the
// tips): one step of the tutorial over whatever screen the step is about. The guide model opens it
// with a guide row id; the window dims the screen, shows the step element the layout holds for the
// guide's key (an element named by one or more keys joined with "|"), a tapping finger or a
// dragging hand on the step's "holeImage", and a speech bubble, and passes the player's touches
// through to the real controls under it. The step ends through CloseGuide (a tap that reached a
// control, a tips close button, the automatic timer, a key without a step element) or through
// another screen ending the guide; the window closes itself on "GuideEvent.EndGuide" of its guide,
// and a row with a Next reopens it at once with that guide.
//
// Touches: every touch on the window reaches its root (the layout's front-most "touch" element),
// and the window hands it on to what lies under the pointer (PassEvent): a tap to the first control
// with a button, a press to the first element with a touch listener, looking at the hits in front
// of the dimming mask, the mask (unless the guide is forced) and the first hit behind it. A tap
// counts from 500 ms after the step's tap delay; presses at once. A tap through the mask of an
// unforced guide (ShowCombo excepted) also reaches every other hit; one tap may so reach several
// handlers.
//
// What callers rely on:
// - One step per showing: a second opening within the 0.2 s start delay shows its own step only;
//   taps before a step shows are ignored.
// - The automatic end's timer, the pulses and the hand's loop live from show to hide; a new showing
//   starts without the last one's timer. The first battle's wait for the battle to start ends when
//   the run it waits for goes without starting (the window then closes, the guide not recorded).
// - Visible() is true from a refresh to the next hide.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIWindows/UIWindowBase.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"
#include "engine/Tweens/TweenSequence.h"

namespace engine {
class PointerEventData;
}

namespace BaseLib {
class UITouchListener;
}

namespace Hotfix {

struct GuideDef;

class GuideWindow : public UIWindowBase {
public:
    static constexpr const char* kLayout = "Common/GuideWindow";
    static constexpr uint32_t kWindowId = 6;
    static constexpr float kStartDelay = 0.2f;
    static constexpr int64_t kTapGraceMs = 500;
    static constexpr const char* kSound = "ui/guide_window";

    GuideWindow() : UIWindowBase(kLayout) {}
    ~GuideWindow() override;

    static const ViewBind<GuideWindow> kBindings[12];

    uint32_t WindowId() const override { return kWindowId; }
    WindowLayer Layer() const override { return WindowLayer::Guide; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;
    std::vector<EventObserver> EventObservers() override;

    static bool Visible() { return s_visible; }
    // The step shown (0 while waiting), its key, and whether it is forced.
    int32_t GuideId() const { return _guideId; }
    const std::string& GuideKey() const { return _guideKey; }
    bool ContentShown() const;
    // The step element of a guide key, or nullptr.
    engine::GameObject* StepOf(const std::string& key) const;
    // The screen point the finger (or the hand's start) points at for the step shown; nullopt
    // without a pointer.
    std::optional<engine::Vector2> PointerScreenPoint() const;
    // The screen point the hand drags to; nullopt without one.
    std::optional<engine::Vector2> DragTargetScreenPoint() const;

    // Whether a tap now counts (a step shows and its delay is over).
    bool AcceptsTaps() const;
    void CloseGuide();
    void OnPointerClick(engine::PointerEventData& eventData);
    void OnPointerDown(engine::PointerEventData& eventData);

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnEndGuide(const BaseEvent& e);
    engine::Task<> Start(int32_t id, uint32_t showing);
    void DoStep(int32_t id);
    void ShowGuide(int32_t id);
    void ShowNpc(const GuideDef& row);
    void ShowStep(const GuideDef& row);
    void PassEvent(engine::PointerEventData& eventData, int kind);
    // An unforced guide's tap through the mask reaches every hit (ShowCombo's goes no further).
    bool MaskTapSpreads() const;
    void OnMaskClick(engine::PointerEventData& eventData, const std::vector<engine::GameObject*>& hits);
    void PlayFingerAni();
    void StopAnimations();
    void HidePointers();
    static int64_t NowMs();
    engine::Vector3 HolePoint(engine::Transform* step) const;

    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Button> _mask;
    engine::Ref<engine::RectTransform> _step;
    engine::Ref<engine::Button> _btnMarketTipsClose;
    engine::Ref<engine::Button> _btnBattleTips1Close;
    engine::Ref<engine::RectTransform> _fingerPoint;
    engine::Ref<engine::RectTransform> _finger;
    engine::Ref<engine::RectTransform> _drag;
    engine::Ref<engine::RectTransform> _npc;
    engine::Ref<engine::TextGraphic> _npcWords;
    engine::Ref<engine::GameObject> _wait;
    engine::Ref<engine::Image> _npcImg;
    BaseLib::UITouchListener* _touch = nullptr;
    std::map<std::string, engine::Ref<engine::GameObject>> _steps;
    bool _forceGuide = false;
    int32_t _guideId = 0;
    std::string _guideKey;
    engine::TweenSequence _dragSeq;
    engine::TweenSequence _fingerSeq;
    engine::TweenSequence _fingerPointSeq;
    int64_t _startTime = 0;
    engine::Vector3 m_holePoint;     // the pointer's point in the content's space
    engine::Vector3 m_targetPoint;
    bool m_hasPointer = false;
    bool m_hasTarget = false;

    int32_t m_openedId = 0;  // the guide this showing was opened with
    uint32_t m_showing = 0;  // the latest opening; an older one's routine stops
    int m_stepTarget = 0;    // the identity the step's tweens (automatic end, pop-in, bubble) die by
    static bool s_visible;
};

}  // namespace Hotfix
