// What UIExtensions::Click remembers of a bound button: its scale when first bound, whether the
// press animation runs, and the token of its one click action. It sits on the button's object and
// goes with it; a copy of the object (Instantiate) is a new, unbound button.
#pragma once

#include <memory>

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"

namespace Hotfix {

class UIButtonBinding : public engine::ComponentT<UIButtonBinding> {
public:
    engine::Vector3 LocalScale = engine::Vector3::One();
    bool isAnim = true;
    int clickToken = 0;

protected:
    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }
    bool LeftOutOfCopies() const override { return true; }
};

}  // namespace Hotfix
