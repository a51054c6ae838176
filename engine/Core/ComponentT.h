// Base for game components: `class Mover : public engine::ComponentT<Mover> { ... };`
// Instantiate copies such a component with its copy constructor, so every field is copied as is
// (override RemapReferences to re-point fields at the copied hierarchy). A type that cannot be
// copied (e.g. it holds a unique_ptr) is left out of copies automatically; to leave out a copyable
// type, override Clone() to return nullptr. `Base` lets a component extend another component type:
// `class FancyButton : public engine::ComponentT<FancyButton, Button>`.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace engine {

template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;

protected:
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return Component::NoteFrameCalls(std::make_unique<Derived>(static_cast<const Derived&>(*this)));
        } else {
            return nullptr;
        }
    }
};

}  // namespace engine
