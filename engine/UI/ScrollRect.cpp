/*
 * Moves a content rectangle inside a viewport by changing its anchored or local position.
 * Everything is computed from two cached bounds, both in the viewport's local space, so
 * UpdateBounds has to run before they are read. Drag and wheel handlers place the content
 * directly; LateUpdate then adds spring and glide, derives the velocity from the movement seen
 * during a drag, and reports changes against the values stored by UpdatePrevData.
 */
#include "engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/Time.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransformUtility.h"

namespace engine {

namespace {
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The pull of an elastic edge: the content follows a drag past the edge less and less, never more
// than one view size.
float RubberDelta(float overStretch, float viewSize) {
    // With a view of 100, pulling 100 past the edge gives (1 - 1 / 1.55) * 100, about 35; the
    // result approaches 100 but does not reach it. The sign follows the stretch.
    if (viewSize <= 0) return 0;
    float magnitude = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -magnitude : magnitude;
}

// Critically damped spring towards `target`, reaching it in about `smoothTime` seconds; never
// overshoots.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Polynomial approximation of exp(-x), which stays stable for long frames because it only
    // shrinks towards 0.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step passed the target, or when it started there without moving above it; both
    // end exactly on the target at rest.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}
}  // namespace

void ScrollRect::SetContent(RectTransform* content) { m_content = Ref<RectTransform>(content); }
void ScrollRect::SetViewport(RectTransform* viewport) { m_viewport = Ref<RectTransform>(viewport); }

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    Transform* t = transform();
    return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    m_content = map.Remap(m_content);
    m_viewport = map.Remap(m_viewport);
}

// Takes the present state as the baseline, so changes made while disabled are not reported as
// movement.
void ScrollRect::OnEnable() {
    m_dragging = false;
    m_scrolling = false;
    m_velocity = {};
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_scrolling = false;
    m_velocity = {};
}

// Const because the normalised getters need fresh bounds too; the two caches are mutable for that.
// Without a viewport the old bounds stay as they are.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = Viewport();
    RectTransform* content = m_content.Get();
    if (!view) return;
    Rect vr = view->GetRect();
    m_viewBounds = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    if (!content) {
        m_contentBounds = {};
        return;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (auto& c : corners) {
        Vector3 l = view->InverseTransformPoint(c);
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 pivot = content->Pivot();
    // Content 60 high in a view of 100 has an excess of 40. With pivot y = 1 all of it is added
    // below, so the content rests against the top; with pivot 0.5 each side gets 20. Afterwards
    // the content is at least as large as the view on both axes.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(m_viewBounds.Size(), axis) - (Axis(hi, axis) - Axis(lo, axis));
        if (excess > 0) {
            Axis(lo, axis) -= excess * Axis(pivot, axis);
            Axis(hi, axis) += excess * (1 - Axis(pivot, axis));
        }
    }
    m_contentBounds = {lo, hi};
}

// Returns the correction that brings the content back to the edge if it were first moved by delta,
// or zero where no gap opens. With a view of 0..100 and content of 0..300, a delta of 20 puts the
// left edge at 20 and yields -20. Locked axes get no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    Vector2 lo = m_contentBounds.min + delta;
    Vector2 hi = m_contentBounds.max + delta;
    const Bounds2& v = m_viewBounds;
    if (m_horizontal) {
        if (lo.x > v.min.x)
            offset.x = v.min.x - lo.x;
        else if (hi.x < v.max.x)
            offset.x = v.max.x - hi.x;
    }
    if (m_vertical) {
        if (hi.y < v.max.y)
            offset.y = v.max.y - hi.y;
        else if (lo.y > v.min.y)
            offset.y = v.min.y - lo.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    Vector2 cur = content->AnchoredPosition();
    if (!m_horizontal) p.x = cur.x;
    if (!m_vertical) p.y = cur.y;
    if (p != cur) {
        content->SetAnchoredPosition(p);
        // Callers go on to compare or measure the bounds, so they must match the new position.
        UpdateBounds();
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* content = m_content.Get();
    m_prevPosition = content ? content->AnchoredPosition() : Vector2{};
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    UpdateBounds();
    float contentSize = Axis(m_contentBounds.Size(), axis);
    float viewSize = Axis(m_viewBounds.Size(), axis);
    float contentMin = Axis(m_contentBounds.min, axis);
    float viewMin = Axis(m_viewBounds.min, axis);
    // Content that fits has no range to divide by, so the result is just 0 or 1. Otherwise a view
    // of 0..100 over content of -50..250 gives 50 / 200 = 0.25.
    if (contentSize <= viewSize || math::Approximately(contentSize, viewSize)) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

// Inverse of NormalizedOnAxis: for 0.25 with 200 units hidden, the content's lower edge belongs 50
// below the view's. The value is not clamped, and locked axes move as well. The distance is
// measured in viewport space but added to the local position, so the content's parent must share
// the viewport's scale and rotation.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = m_content.Get();
    if (!content || !Viewport()) return;
    UpdateBounds();
    float hidden = Axis(m_contentBounds.Size(), axis) - Axis(m_viewBounds.Size(), axis);
    float wantedMin = Axis(m_viewBounds.min, axis) - value * hidden;
    float move = wantedMin - Axis(m_contentBounds.min, axis);
    Vector3 lp = content->LocalPosition();
    float& comp = axis == 0 ? lp.x : lp.y;
    if (std::fabs(move) > 0.01f) {
        comp += move;
        content->SetLocalPosition(lp);
        // Leftover glide would carry the content away from the position just set.
        Axis(m_velocity, axis) = 0;
        UpdateBounds();
    }
}

// A press stops a glide at once, before any drag begins. Elastic content past an edge still
// springs back, since m_dragging is not yet set.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !m_content) return;
    UpdateBounds();
    m_pointerStartLocal = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), e.position, e.pressEventCamera,
                                                             m_pointerStartLocal);
    m_contentStartPosition = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || !IsActiveAndEnabled() || !m_content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), e.position, e.pressEventCamera, local))
        return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so the edge resistance
    // below does not compound.
    Vector2 pos = m_contentStartPosition + (local - m_pointerStartLocal);
    Vector2 offset = CalculateOffset(pos - m_content->AnchoredPosition());
    // Puts the content exactly on the edge; the elastic case then gives part of the pull back. For
    // 100 past the edge of a 100 view, offset is -100 and the content ends about 35 past it.
    pos += offset;
    if (m_movementType == MovementType::Elastic) {
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, m_viewBounds.Size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, m_viewBounds.Size().y);
    }
    SetContentAnchoredPosition(pos);
}

// The velocity is kept, which lets LateUpdate continue the movement as a glide.
void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !m_content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // the wheel counts down as positive; the UI counts up
    // A view that scrolls along one axis accepts the wheel from either, taking the larger of the
    // two deltas.
    if (m_vertical && !m_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 pos = m_content->AnchoredPosition() + delta * m_scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate pulls it back, using three times the spring
    // time in a frame where m_scrolling is set.
    if (m_movementType == MovementType::Clamped) pos += CalculateOffset(pos - m_content->AnchoredPosition());
    SetContentAnchoredPosition(pos);
    m_scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    // A zero delta asks how far the content is past an edge right now.
    Vector2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!m_dragging && (offset != Vector2{} || m_velocity != Vector2{})) {
            Vector2 pos = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& v = Axis(m_velocity, axis);
                if (m_movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                    float smooth = m_elasticity * (m_scrolling ? 3.0f : 1.0f);
                    float p = Axis(pos, axis);
                    Axis(pos, axis) = SpringTowards(p, p + Axis(offset, axis), v, smooth, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (m_inertia) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135, a velocity of 1000 falls to about 367 after half a second and 135
                    // after a full one, however the time is split.
                    v *= std::pow(m_decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    Axis(pos, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            if (m_movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->AnchoredPosition());
            SetContentAnchoredPosition(pos);
        }
        if (m_dragging && m_inertia) {
            Vector2 fresh = (content->AnchoredPosition() - m_prevPosition) / dt;
            // Blending smooths out jitter between frames: at 60 frames per second each new sample
            // counts for about a sixth, and from 0.1 seconds upwards it replaces the old velocity.
            m_velocity = Vector2::Lerp(m_velocity, fresh, std::min(1.0f, dt * 10));
        }
    }
    if (!(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
        content->AnchoredPosition() != m_prevPosition) {
        m_onValueChanged.Invoke(NormalizedPosition());
        // Stored after the listeners have run, so content they move through this class is not
        // reported again in the next frame.
        UpdatePrevData();
    }
    m_scrolling = false;
}

}  // namespace engine
