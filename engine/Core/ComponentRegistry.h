// Component types by name, so that content can create components: register each type once at
// start-up, then create by name. Creating does not attach: set the fields, then hand the component
// to GameObject::AddComponent(std::unique_ptr<Component>), where its Awake runs. Registrations
// survive Application::Reset.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/Core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Registers T (default-constructible) under `name`. Registering the same type again is harmless;
    // a name already taken by another type is logged and refused (false).
    template <class T>
    static bool Register(const std::string& name) {
        return RegisterFactory(name, typeid(T), [] {
            return std::unique_ptr<Component>(Component::NoteFrameCalls(std::make_unique<T>()));
        });
    }
    static bool RegisterFactory(const std::string& name, std::type_index type, Factory factory);
    static bool IsRegistered(const std::string& name);
    // A new, unattached component of the named type; nullptr (logged) for an unknown name.
    static std::unique_ptr<Component> Create(const std::string& name);
    // Creates and attaches in one go (Awake runs with default field values); nullptr if unknown.
    static Component* Add(GameObject* go, const std::string& name);
    // The registered name of the component's type, empty if its type is not registered.
    static std::string NameOf(const Component& component);
};

}  // namespace engine
