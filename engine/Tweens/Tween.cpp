/*
 * Implements the tween handle as an index and generation that are looked up in the tween system on
 * each call. Setters write straight into the record found and return the handle for chaining; when
 * the lookup fails they change nothing, and queries answer false, zero or null. No record pointer
 * is kept between calls, so copies of a handle all act on the same tween.
 */
#include "engine/Tweens/Tween.h"

#include "engine/Tweens/TweenSystem.h"

namespace engine {

namespace {
detail::TweenRecord* Live(uint32_t index, uint32_t generation) {
    return detail::TweenSystem::Get().Find(index, generation);
}
}  // namespace

bool Tween::IsActive() const { return Live(m_index, m_generation) != nullptr; }

bool Tween::IsPlaying() const {
    auto* r = Live(m_index, m_generation);
    return r && !r->paused;
}

Tween& Tween::SetDelay(float seconds) {
    // Written so that a negative delay, and NaN as well, becomes 0.
    if (auto* r = Live(m_index, m_generation)) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = Live(m_index, m_generation)) r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* r = Live(m_index, m_generation)) {
        // Zero becomes 1 and any negative count becomes -1, so -5 is stored as the one endless
        // value.
        r->loops = count == 0 ? 1 : (count < 0 ? -1 : count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (auto* r = Live(m_index, m_generation)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto* r = Live(m_index, m_generation)) r->target = target;
    return *this;
}

Tween& Tween::SetLife(std::shared_ptr<ObjectLife> life) {
    if (auto* r = Live(m_index, m_generation)) r->life = std::move(life);
    return *this;
}

Tween& Tween::LinkTo(const Object& owner) {
    // Replaces both the target and the life token, whatever SetTarget or SetLife stored before.
    if (auto* r = Live(m_index, m_generation)) {
        r->target = &owner;
        r->life = owner.Life();
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* r = Live(m_index, m_generation)) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = Live(m_index, m_generation)) r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The system's Kill takes only the index, so the generation must be checked first; otherwise
    // an old handle could end a newer tween in the same slot.
    if (Live(m_index, m_generation)) detail::TweenSystem::Get().Kill(m_index, complete);
}

void Tween::Pause() {
    if (auto* r = Live(m_index, m_generation)) r->paused = true;
}

void Tween::Play() {
    if (auto* r = Live(m_index, m_generation)) r->paused = false;
}

float Tween::Duration() const {
    auto* r = Live(m_index, m_generation);
    return r ? static_cast<float>(detail::TweenSystem::Get().LoopLength(*r)) : 0.0f;
}

float Tween::Elapsed() const {
    auto* r = Live(m_index, m_generation);
    // A position that is not above zero is reported as 0.
    return r && r->position > 0 ? static_cast<float>(r->position) : 0.0f;
}

const void* Tween::Target() const {
    auto* r = Live(m_index, m_generation);
    return r ? r->target : nullptr;
}

}  // namespace engine
