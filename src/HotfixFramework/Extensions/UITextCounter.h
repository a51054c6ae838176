// What UIExtensions::TweenTextNum remembers of a label: the target of its last count and the count
// running on it. It sits on the label's object and goes with it; a copy of the object starts
// without a count.
#pragma once

#include <memory>

#include "engine/Core/ComponentT.h"
#include "engine/Tweens/TweenSequence.h"

namespace Hotfix {

class UITextCounter : public engine::ComponentT<UITextCounter> {
public:
    float target = 0;
    engine::TweenSequence running;

protected:
    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }
    void OnDestroy() override { running.Kill(); }
};

}  // namespace Hotfix
