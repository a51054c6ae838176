// An engine component on animated models that receives their animation events and ignores them.
#pragma once

#include <string>

#include "engine/Core/ComponentT.h"

namespace engine {
class Animator;
}

namespace Game {

class AnimationReceiver : public engine::ComponentT<AnimationReceiver> {
public:
    void OnAnimationEvent(const std::string& /*type*/) {}

protected:
    void Awake() override;

private:
    engine::Animator* _animator = nullptr;
};

}  // namespace Game
