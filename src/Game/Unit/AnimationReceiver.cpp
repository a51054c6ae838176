/*
 * Looks up the Animator on its own object when it awakes.
 */
#include "Game/Unit/AnimationReceiver.h"

#include "engine/Animation/Animator.h"

namespace Game {

void AnimationReceiver::Awake() { _animator = GetComponent<engine::Animator>(); }

}  // namespace Game
