/*
 * Drives one tutorial step from opening to end. Refresh resets the state and fires the Start
 * coroutine, which waits, then calls DoStep; ShowGuide records the guide and lays out its bubble,
 * element and pointer. CloseGuide does not close the window itself: it asks the guide model to end
 * the guide, and the EndGuide event comes back to OnEndGuide, which closes it. Two things keep old
 * work from acting on a new step: the m_showing counter stops earlier coroutines, and the address
 * of m_stepTarget tags the tweens to kill. _guideId stays 0 until a step shows.
 */
#include "Hotfix/UI/Guide/GuideWindow.h"

#include <limits>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/UI/UITouchListener.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/GuideConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Guide/Event/GuideEvent.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Utils/TransformUtility.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/Time.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/PointerEventData.h"

namespace Hotfix {

// One flag shared by every instance: hiding or destroying a window clears it whichever instance
// set it, so it fits a single guide window at a time.
bool GuideWindow::s_visible = false;

// The npc node is bound twice, as a transform and as an image; the type of the receiving field
// differs, the path does not.
const ViewBind<GuideWindow> GuideWindow::kBindings[12] = {
    {"SafeArea/content", &GuideWindow::_content},
    {"SafeArea/content/mask", &GuideWindow::_mask},
    {"SafeArea/content/step", &GuideWindow::_step},
    {"SafeArea/content/step/MarketTips/btnMarketTipsClose", &GuideWindow::_btnMarketTipsClose},
    {"SafeArea/content/step/BattleTips1/btnBattleTips1Close", &GuideWindow::_btnBattleTips1Close},
    {"SafeArea/content/fingerPoint", &GuideWindow::_fingerPoint},
    {"SafeArea/content/finger", &GuideWindow::_finger},
    {"SafeArea/content/drag", &GuideWindow::_drag},
    {"SafeArea/content/npc", &GuideWindow::_npc},
    {"SafeArea/content/npc/npcWords", &GuideWindow::_npcWords},
    {"SafeArea/wait", &GuideWindow::_wait},
    {"SafeArea/content/npc", &GuideWindow::_npcImg},
};

namespace {

constexpr float kPulse = 0.376f;
constexpr float kOffScreen = -10000.0f;

// A model that exists but is not initialized counts as absent, so callers need only one null
// check.
GuideModel* Guides() {
    GuideModel* guide = GuideModel::Existing();
    return guide && guide->IsInitialized() ? guide : nullptr;
}

void SetAlpha(engine::Graphic* g, float a) {
    if (!g) return;
    engine::Color c = g->GetColor();
    c.a = a;
    g->SetColor(c);
}

}  // namespace

// The automatic timer and the finger callback capture a raw this, so they have to be killed before
// the object goes.
GuideWindow::~GuideWindow() {
    StopAnimations();
    s_visible = false;
}

// ---- binding and wiring

void GuideWindow::ParseComponent() { Bind(*this, kBindings); }

void GuideWindow::ParseComponentExt() {
    if (engine::GameObject* root = DisplayObject()) {
        _touch = root->GetComponent<BaseLib::UITouchListener>();
        if (!_touch) _touch = root->AddComponent<BaseLib::UITouchListener>();
        // Both handlers hold a raw this; Dispose clears them so that the listener cannot call into
        // a window already disposed of.
        _touch->PointerClickHandler = [this](engine::PointerEventData& e) { OnPointerClick(e); };
        _touch->PointerDownHandler = [this](engine::PointerEventData& e) { OnPointerDown(e); };
    }
    // Every child of the step parent serves the guides its name lists, joined with "|".
    if (_step) {
        for (int i = 0; i < _step->ChildCount(); ++i) {
            engine::GameObject* child = _step->GetChild(i)->gameObject();
            const std::string& name = child->Name();
            size_t from = 0;
            // An element named "A|B" is entered under both A and B. Empty parts, as in "A||B" or
            // after a trailing bar, are skipped; from may equal the name's length, where substr
            // still validly returns an empty string.
            while (from <= name.size()) {
                const size_t bar = name.find('|', from);
                const std::string key = name.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
                if (!key.empty() && !_steps.emplace(key, child).second)
                    BaseLib::Logger::LogError("GuideWindow.ParseComponentExt() => the guide key " + key +
                                              " names two step elements; the first serves it");
                if (bar == std::string::npos) break;
                from = bar + 1;
            }
        }
    }
    ListenButton(_btnMarketTipsClose.Get(), [this] { CloseGuide(); });
    ListenButton(_btnBattleTips1Close.Get(), [this] { CloseGuide(); });
}

engine::GameObject* GuideWindow::StepOf(const std::string& key) const {
    auto it = _steps.find(key);
    return it == _steps.end() ? nullptr : it->second.Get();
}

bool GuideWindow::ContentShown() const { return IsShow() && _content && _content->ActiveInHierarchy(); }

// ---- show and hide

std::vector<EventObserver> GuideWindow::EventObservers() {
    GuideModel* guide = GuideModel::Existing();
    if (!guide) return {};
    // Subscribes to any existing model, initialized or not, unlike Guides(). Without a model there
    // is nothing to observe, and the window then gets no EndGuide event.
    return {{guide, GuideEvent::EndGuide, {this, &GuideWindow::OnEndGuide}}};
}

void GuideWindow::Refresh(const engine::Args& arg) {
    s_visible = true;
    // A new showing starts without the last one's step: no automatic end, no tap of it counts.
    engine::Tweens::Kill(&m_stepTarget);
    // The largest possible time marks "no step yet": AcceptsTaps tests for it first, which also
    // keeps it out of the subtraction.
    _startTime = std::numeric_limits<int64_t>::max();
    // With _guideId at 0, presses are dropped and CloseGuide ends nothing, so the previous guide
    // cannot be ended by mistake while this one waits.
    _guideId = 0;
    m_openedId = 0;
    _guideKey.clear();
    if (_wait) _wait->SetActive(true);
    if (_content) _content->SetActive(false);
    PlayFingerAni();
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 0);
    if (!id || !GuideConfig::Get(*id)) {
        BaseLib::Logger::LogError("GuideWindow.Refresh() => expected the id of a guide row (int32); the window closes");
        WindowManager::Instance().CloseWindow(kWindowId);
        return;
    }
    m_openedId = *id;
    // Raising m_showing makes a Start from an earlier opening return at its next check; this one
    // keeps the new value to compare with.
    engine::Fire(Start(*id, ++m_showing));
}

void GuideWindow::Hide(bool hideSubView) {
    ++m_showing;  // a step still waiting to show stops
    StopAnimations();
    UIWindowBase::Hide(hideSubView);
    s_visible = false;
}

void GuideWindow::Dispose() {
    StopAnimations();
    if (_touch) {
        _touch->PointerClickHandler = nullptr;
        _touch->PointerDownHandler = nullptr;
    }
    UIWindowBase::Dispose();
}

// Each sequence is killed by its own handle, because the finger, ring and hand loops do not carry
// the m_stepTarget tag. The hand is also killed as a target, for tweens that run on it directly.
void GuideWindow::StopAnimations() {
    engine::Tweens::Kill(&m_stepTarget);
    _dragSeq.Kill();
    _fingerSeq.Kill();
    _fingerPointSeq.Kill();
    if (_drag) engine::Tweens::Kill(_drag.Get());
}

void GuideWindow::OnEndGuide(const BaseEvent& e) {
    // The zero test matters because _guideId is 0 while a step waits, and an event carrying 0
    // would otherwise match it.
    const int32_t* id = e.Payload<int32_t>();
    // Also while the step still waits to show: a guide ended elsewhere takes its window with it.
    if (id && *id != 0 && (*id == _guideId || *id == m_openedId)) WindowManager::Instance().CloseWindow(kWindowId);
}

// Kills the timer first so that a guide ended by a tap is not ended again by its automatic end.
// Without a model or a shown step only the step's tweens stop, and the window stays open.
void GuideWindow::CloseGuide() {
    engine::Tweens::Kill(&m_stepTarget);
    if (GuideModel* guide = Guides(); guide && _guideId != 0) guide->EndGuide(_guideId, false);
}

// ---- the step

engine::Task<> GuideWindow::Start(int32_t id, uint32_t showing) {
    // Taken before the first suspension, while the window surely exists. After every co_await it
    // must be tested before any member is read: when it has expired, even m_showing is gone, hence
    // the order in the conditions below.
    const std::weak_ptr<void> alive = Alive();
    const GuideModel* guide = Guides();
    if (guide && guide->ConvertGuideId(id) == GuideId::EnterBattleScene) {
        // The first battle's step shows once its battle has started. The wait ends with the run it
        // waits for: a battle left before it started closes the window (the guide stays to do).
        const GameModel* seen = nullptr;
        for (;;) {
            if (alive.expired() || showing != m_showing) co_return;
            const GameModel* run = GameModel::Running();
            if (run && run->StartGame()) break;
            // While no run has been seen, a missing run just means waiting on. Once run A was
            // seen, a null or different run means A is over. The old pointer is only compared,
            // never dereferenced, so it may dangle.
            if (seen && run != seen) {
                WindowManager::Instance().CloseWindow(kWindowId);
                co_return;
            }
            if (run) seen = run;
            co_await engine::NextFrame();
        }
    }
    co_await engine::DelayUnscaled(kStartDelay);
    // One step per opening: a newer opening within the delay shows only its own.
    if (alive.expired() || showing != m_showing) co_return;
    SoundManager::Instance().PlaySound(kSound, false, false);
    DoStep(id);
}

void GuideWindow::DoStep(int32_t id) {
    if (_wait) _wait->SetActive(false);
    if (_content) _content->SetActive(true);
    ShowGuide(id);
    const GuideDef* row = GuideConfig::Get(id);
    // ShowGuide can end the guide within the call, when no element serves its key, and that may
    // reset _guideId or open another guide. The timer is armed only if this guide is still the
    // current one. An AutoPlayTime of 0 or less means no automatic end.
    if (!row || row->AutoPlayTime <= 0 || _guideId != id) return;
    engine::TweenSequence timer = engine::Tweens::Sequence();
    timer.AppendInterval(static_cast<float>(row->AutoPlayTime));
    timer.AppendCallback([this] { CloseGuide(); });
    timer.SetTarget(&m_stepTarget);
}

// The order matters: ShowNpc and ShowStep look the element up by _guideKey, and CloseGuide inside
// ShowStep needs _guideId. _startTime is set before ShowStep because a guide ending there can
// reopen the window, whose reset must not be overwritten.
void GuideWindow::ShowGuide(int32_t id) {
    const GuideDef* row = GuideConfig::Get(id);
    if (!row) return;
    const GuideModel* guide = Guides();
    _guideId = id;
    _guideKey = GuideIdName(guide ? guide->ConvertGuideId(id) : GuideId::Idle);
    ShowNpc(*row);
    // A step shown at 10000 ms with a DelayTime of 2 gets 12000. With the 500 ms grace a tap at
    // 12500 is still ignored, and one at 12501 counts.
    _startTime = NowMs() + (row->DelayTime > 0 ? static_cast<int64_t>(row->DelayTime * 1000) : 0);
    ShowStep(*row);
}

// Unscaled time keeps the tap delay running when the game's time scale is slowed or set to 0.
int64_t GuideWindow::NowMs() { return static_cast<int64_t>(engine::Time::UnscaledTime() * 1000.0); }

void GuideWindow::ShowNpc(const GuideDef& row) {
    engine::RectTransform* npc = _npc.Get();
    switch (row.WordsType) {
        case 0:
            if (npc) npc->gameObject()->SetActive(false);
            break;
        case 1:
        case 2: {
            if (!npc) break;
            npc->gameObject()->SetActive(false);
            if (_npcWords) _npcWords->SetText(row.Words);
            // The bubble is activated off screen at 0.02 s and moved into place at 0.12 s as its
            // fade begins, so it is not seen at its final place before fading in. The callbacks
            // hold a Ref, as the node may be destroyed before they run.
            npc->SetLocalPosition({kOffScreen, 0, 0});
            engine::Ref<engine::RectTransform> ref(npc);
            const float y = static_cast<float>(row.NPCY);
            engine::TweenSequence seq = engine::Tweens::Sequence();
            seq.AppendInterval(0.02f);
            seq.AppendCallback([ref] {
                if (ref) ref->gameObject()->SetActive(true);
            });
            seq.AppendInterval(0.1f);
            seq.AppendCallback([ref, y] {
                if (!ref) return;
                BaseLib::UIExtensions::DoFadeIn(ref.Get(), 0.3f);
                ref->SetLocalPosition({0, y, 0});
            });
            seq.SetTarget(&m_stepTarget);
            break;
        }
        // Uses the step element's own "npc" child instead of the shared bubble. It appears at 0.3
        // s growing to 1.2, shrinks back from 0.8 s and fades out from 0.3 + 0.5 + 1.7 = 2.5 s.
        // The step itself is activated at 0.05 s, before the first callback.
        case 3: {
            if (npc) npc->gameObject()->SetActive(false);
            engine::GameObject* step = StepOf(_guideKey);
            engine::Transform* own = step ? step->transform()->Find("npc") : nullptr;
            if (!own) break;
            own->gameObject()->SetActive(false);
            engine::Ref<engine::Transform> ref(own);
            engine::TweenSequence seq = engine::Tweens::Sequence();
            seq.AppendInterval(0.3f);
            seq.AppendCallback([ref] {
                if (!ref) return;
                ref->gameObject()->SetActive(true);
                BaseLib::UIExtensions::DoFadeIn(ref.Get(), 0.5f);
                engine::TransformTweens::Scale(ref.Get(), {1.2f, 1.2f, 1.2f}, 0.5f).LinkTo(*ref.Get());
            });
            seq.AppendInterval(0.5f);
            seq.AppendCallback([ref] {
                if (ref) engine::TransformTweens::Scale(ref.Get(), {1, 1, 1}, 0.3f).LinkTo(*ref.Get());
            });
            seq.AppendInterval(1.7f);
            seq.AppendCallback([ref] {
                if (ref) BaseLib::UIExtensions::DoFadeOut(ref.Get(), 0.5f);
            });
            seq.SetTarget(&m_stepTarget);
            break;
        }
        default:
            break;
    }
}

void GuideWindow::HidePointers() {
    for (const auto* p : {&_finger, &_fingerPoint, &_drag})
        if (*p) (*p)->gameObject()->SetActive(false);
    m_hasPointer = false;
    m_hasTarget = false;
}

// Adds positions without applying the step's scale, so the result is right for a step at scale 1
// even while ShowStep has it enlarged. A step at (100, 50) with its hole at (20, -30) gives (120,
// 20). The sum is used as a point of the content's space, which needs the step parent to sit
// unscaled and unrotated at the content's origin.
engine::Vector3 GuideWindow::HolePoint(engine::Transform* step) const {
    engine::Transform* hole = step->Find("holeImage");
    return step->LocalPosition() + (hole ? hole->LocalPosition() : engine::Vector3());
}

void GuideWindow::ShowStep(const GuideDef& row) {
    if (_step)
        for (int i = 0; i < _step->ChildCount(); ++i) _step->GetChild(i)->gameObject()->SetActive(false);
    _forceGuide = row.Force;
    engine::GameObject* stepObject = StepOf(_guideKey);
    if (!stepObject) {
        // No element for this guide: it ends at once rather than block the player.
        HidePointers();
        CloseGuide();
        return;
    }
    engine::Transform* step = stepObject->transform();
    // The parts anchored to the battle (a hero's slot, the add-unit offer) go where the battle has them.
    if (const GameModel* run = GameModel::Running()) {
        if (auto points = run->GetGuideNodePosInfo(step)) {
            // Points are matched to parts by name at any place the lookup finds them; the step
            // itself is left out so that a point bearing its name cannot move the whole element.
            // "holeTarget" names no part to look up but positions the "target" child, and this has
            // to happen before the target point is computed below.
            for (const auto& [name, point] : *points)
                if (engine::Transform* part = BaseLib::UIExtensions::GetChildByName(step, name); part && part != step)
                    part->SetLocalPosition(point);
            if (const engine::Vector3* hole = points->Find("holeTarget"))
                if (engine::Transform* target = step->Find("target")) target->SetLocalPosition(*hole);
        }
    }
    engine::Ref<engine::GameObject> stepRef(stepObject);
    engine::TweenSequence show = engine::Tweens::Sequence();
    show.AppendInterval(0.05f);
    show.AppendCallback([stepRef] {
        if (stepRef) stepRef->SetActive(true);
    });
    show.SetUpdate(true);
    show.SetTarget(&m_stepTarget);

    engine::Transform* hole = step->Find("holeImage");
    if (!hole) {
        HidePointers();
        return;
    }
    HidePointers();
    m_holePoint = HolePoint(step);
    // Set as soon as the layout is known, so PointerScreenPoint answers before the finger becomes
    // visible. Only drag steps (Finger 2) have a target as well, and only if the element has a
    // "target" child.
    m_hasPointer = row.Finger == 1 || row.Finger == 2;
    if (engine::Transform* target = step->Find("target")) {
        m_targetPoint = step->LocalPosition() + target->LocalPosition();
        m_hasTarget = row.Finger == 2;
    }
    const int32_t id = _guideId;
    if (row.Finger == 1) {
        // The step starts ten times its size and shrinks to 1 over 0.5 s, closing in on the hole.
        // The finger follows after another 0.5 s, about 1 s from the start.
        step->SetLocalScale({10, 10, 10});
        engine::Ref<engine::Transform> holeRef(hole);
        engine::TweenSequence seq = engine::Tweens::Sequence();
        seq.Append(engine::TransformTweens::Scale(step, {1, 1, 1}, 0.5f));
        seq.AppendCallback([holeRef] {
            if (holeRef) BaseLib::UIExtensions::DoFadeIn(holeRef.Get(), 0.0f);
        });
        seq.AppendInterval(0.5f);
        const float rot = row.FRot;
        seq.AppendCallback([this, id, rot] {
            // The sequence may outlast its guide; without this test the finger could appear over a
            // different step.
            if (_guideId != id) return;
            if (_finger) {
                _finger->SetLocalPosition(m_holePoint);
                _finger->SetLocalEulerAngles({0, 0, rot});
                _finger->gameObject()->SetActive(true);
            }
            if (_fingerPoint) {
                _fingerPoint->SetLocalPosition(m_holePoint);
                _fingerPoint->gameObject()->SetActive(true);
            }
        });
        seq.SetTarget(&m_stepTarget);
        BaseLib::UIExtensions::DoFadeIn(hole, 0.5f);
    } else if (row.Finger == 2 && _drag) {
        engine::RectTransform* hand = _drag.Get();
        hand->gameObject()->SetActive(true);
        hand->SetLocalScale({1, 1, 1});
        engine::Tweens::Kill(hand);
        _dragSeq.Kill();
        hand->SetLocalPosition({kOffScreen, 0, 0});
        const engine::Vector3 from = m_holePoint;
        const engine::Vector3 to = m_targetPoint;
        engine::Ref<engine::RectTransform> handRef(hand);
        // One pass lasts 1 s: the hand is set at the hole, moves to the target by 0.75 s, and the
        // inserted scale down to 0.8 runs from 0.5 s to 1 s. Each loop begins by setting the
        // position again. The sequence is untagged, so it runs on until StopAnimations or the next
        // drag step kills it.
        _dragSeq = engine::Tweens::Sequence();
        _dragSeq.AppendCallback([handRef, from] {
            if (handRef) handRef->SetLocalPosition(from);
        });
        _dragSeq.Join(engine::TransformTweens::Scale(hand, {1.2f, 1.2f, 1.2f}, 0.975f));
        _dragSeq.Join(engine::TransformTweens::LocalMove(hand, to, 0.75f));
        _dragSeq.Insert(0.5f, engine::TransformTweens::Scale(hand, {0.8f, 0.8f, 0.8f}, 0.5f));
        _dragSeq.AppendInterval(0.0f);
        _dragSeq.SetLoops(-1);
    }
}

std::optional<engine::Vector2> GuideWindow::PointerScreenPoint() const {
    if (!ContentShown() || !m_hasPointer || !_content) return std::nullopt;
    const engine::Vector3 world = _content->transform()->TransformPoint(m_holePoint);
    return TransformUtility::UGUIWorldToScreenPoint(world);
}

std::optional<engine::Vector2> GuideWindow::DragTargetScreenPoint() const {
    if (!ContentShown() || !m_hasTarget || !_content) return std::nullopt;
    const engine::Vector3 world = _content->transform()->TransformPoint(m_targetPoint);
    return TransformUtility::UGUIWorldToScreenPoint(world);
}

// ---- the pulses of the finger and its ring, while the window shows

void GuideWindow::PlayFingerAni() {
    // A refresh without a hide in between finds the pulses still running; the check keeps a second
    // pair from being stacked on them.
    if (_fingerSeq.IsActive() || !_finger || !_fingerPoint) return;
    engine::RectTransform* ring = _fingerPoint.Get();
    engine::Ref<engine::Image> ringImage(ring->gameObject()->GetComponent<engine::Image>());
    auto fade = [ringImage](float to, float time) {
        return engine::Tweens::To([ringImage] { return ringImage ? ringImage->GetColor().a : 0.0f; },
                                  [ringImage](float a) { SetAlpha(ringImage.Get(), a); }, to, time);
    };
    // The ring fades in while shrinking to 0.9, holds, fades out while growing back, and holds.
    // Both loops have four parts of 0.376 s, 1.504 s in total, so the ring and the finger stay in
    // step.
    _fingerPointSeq = engine::Tweens::Sequence();
    _fingerPointSeq.Append(fade(1, kPulse));
    _fingerPointSeq.Join(engine::TransformTweens::Scale(ring, {0.9f, 0.9f, 0.9f}, kPulse));
    _fingerPointSeq.AppendInterval(kPulse);
    _fingerPointSeq.Append(fade(0, kPulse));
    _fingerPointSeq.Join(engine::TransformTweens::Scale(ring, {1, 1, 1}, kPulse));
    _fingerPointSeq.AppendInterval(kPulse);
    _fingerPointSeq.SetLoops(-1);
    _fingerPointSeq.LinkTo(*ring);

    engine::RectTransform* finger = _finger.Get();
    _fingerSeq = engine::Tweens::Sequence();
    _fingerSeq.Append(engine::TransformTweens::Scale(finger, {0.7f, 0.7f, 0.7f}, kPulse));
    _fingerSeq.AppendInterval(kPulse);
    _fingerSeq.Append(engine::TransformTweens::Scale(finger, {1, 1, 1}, kPulse));
    _fingerSeq.AppendInterval(kPulse);
    _fingerSeq.SetLoops(-1);
    _fingerSeq.LinkTo(*finger);
}

// ---- touches passed through

bool GuideWindow::AcceptsTaps() const {
    return _startTime != std::numeric_limits<int64_t>::max() && NowMs() - _startTime > kTapGraceMs;
}

void GuideWindow::OnPointerClick(engine::PointerEventData& eventData) {
    // Taps count only from 500 ms after the step's delay (and never before a step shows).
    if (!AcceptsTaps()) return;
    PassEvent(eventData, 0);
}

void GuideWindow::OnPointerDown(engine::PointerEventData& eventData) {
    if (_guideId == 0) return;
    PassEvent(eventData, 1);
}

// For hits root, mask, A, B, where the root received the touch: a forced guide skips the mask and
// tries A, then stops, so B is not reached even if A has no button. In an unforced guide a tap
// stops at the mask's own button, ends the guide and may spread to A and B. Kind 0 is a tap, kind
// 1 a press; a press leaves the guide running.
void GuideWindow::PassEvent(engine::PointerEventData& eventData, int kind) {
    std::vector<engine::RaycastResult> results;
    engine::EventSystem::RaycastAll(eventData.position, results);
    std::vector<engine::GameObject*> hits;
    for (const engine::RaycastResult& r : results)
        if (r.gameObject) hits.push_back(r.gameObject);
    const engine::GameObject* received = eventData.pointerCurrentRaycast.gameObject;
    const engine::GameObject* mask = _mask ? _mask->gameObject() : nullptr;
    bool behindMask = false;
    for (engine::GameObject* hit : hits) {
        if (hit == received) continue;
        const bool isMask = hit == mask;
        // Read before behindMask is updated, so the mask itself does not count as the hit behind
        // it.
        const bool last = behindMask;  // the first hit behind the mask is the last one looked at
        if (isMask) behindMask = true;
        if (!(isMask && _forceGuide)) {
            if (kind == 0 && hit->GetComponent<engine::Button>()) {
                // Read before the guide ends: its end may close this window or open the next guide.
                const bool spread = isMask && MaskTapSpreads();
                // The guide ends before the control is clicked, so whatever the click sets off
                // runs with this guide already over.
                CloseGuide();
                engine::EventSystem::Execute<engine::IPointerClickHandler>(
                    hit, [&](engine::IPointerClickHandler& h) { h.OnPointerClick(eventData); });
                if (spread) OnMaskClick(eventData, hits);
                return;
            }
            if (kind == 1 && hit->GetComponent<BaseLib::UITouchListener>()) {
                engine::EventSystem::Execute<engine::IPointerDownHandler>(
                    hit, [&](engine::IPointerDownHandler& h) { h.OnPointerDown(eventData); });
                return;
            }
        }
        if (last) break;
    }
}

bool GuideWindow::MaskTapSpreads() const {
    const GuideModel* guide = Guides();
    return !_forceGuide && !(guide && guide->ConvertGuideId(_guideId) == GuideId::ShowCombo);
}

void GuideWindow::OnMaskClick(engine::PointerEventData& eventData, const std::vector<engine::GameObject*>& hits) {
    // Delivered to every other hit; destroys are deferred to the end of the frame, so the hits stay.
    const engine::GameObject* received = eventData.pointerCurrentRaycast.gameObject;
    const engine::GameObject* mask = _mask ? _mask->gameObject() : nullptr;
    for (engine::GameObject* hit : hits) {
        // The mask was already clicked by PassEvent, and the receiver is the window's own touch
        // element, which would send the tap round again.
        if (hit == mask || hit == received) continue;
        engine::EventSystem::Execute<engine::IPointerClickHandler>(
            hit, [&](engine::IPointerClickHandler& h) { h.OnPointerClick(eventData); });
    }
}

}  // namespace Hotfix
