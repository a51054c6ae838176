/*
 * Forwards the building calls of a sequence to the one TweenSystem, which holds the timeline. The
 * index and generation of the handle go with each call, so once the sequence has ended the call
 * changes nothing. Each method returns the handle itself, so calls can be chained.
 */
#include "engine/Tweens/TweenSequence.h"

#include "engine/Tweens/TweenSystem.h"

namespace engine {

using Place = detail::TweenSystem::Place;

TweenSequence& TweenSequence::Append(Tween tween) {
    detail::TweenSystem::Get().AddToSequence(m_index, m_generation, tween.m_index, tween.m_generation, Place::Append, 0);
    return *this;
}

TweenSequence& TweenSequence::Join(Tween tween) {
    // The time argument is not read for Join or Append: the system takes the start from the
    // timeline itself.
    detail::TweenSystem::Get().AddToSequence(m_index, m_generation, tween.m_index, tween.m_generation, Place::Join, 0);
    return *this;
}

TweenSequence& TweenSequence::Insert(float at, Tween tween) {
    detail::TweenSystem::Get().AddToSequence(m_index, m_generation, tween.m_index, tween.m_generation, Place::Insert,
                                             at);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    detail::TweenSystem::Get().AddInterval(m_index, m_generation, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    detail::TweenSystem::Get().AddCallback(m_index, m_generation, std::move(callback), Place::Append, 0);
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> callback) {
    detail::TweenSystem::Get().AddCallback(m_index, m_generation, std::move(callback), Place::Insert, at);
    return *this;
}

}  // namespace engine
