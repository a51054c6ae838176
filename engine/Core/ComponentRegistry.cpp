/*
 * Keeps two maps filled by RegisterFactory: name to factory, used to create components, and type
 * to name, used by NameOf. Add chains Create and GameObject::AddComponent, so a failed creation
 * attaches nothing.
 */
#include "engine/Core/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"

namespace engine {

namespace {
struct Registry {
    struct Item {
        std::type_index type;
        ComponentRegistry::Factory factory;
    };
    std::map<std::string, Item, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};
// Made on first use, so types can be registered during static initialisation, whatever the order
// of the source files.
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

bool ComponentRegistry::RegisterFactory(const std::string& name, std::type_index type, Factory factory) {
    if (name.empty() || !factory) {
        Log::Error("ComponentRegistry: a component type needs a name and a factory");
        return false;
    }
    auto& r = R();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) {
        // The same name and type again is a success, and the first factory stays in use.
        if (it->second.type == type) return true;
        Log::Error("ComponentRegistry: the name '" + name + "' is already used by another component type");
        return false;
    }
    r.byName.emplace(name, Registry::Item{type, std::move(factory)});
    // emplace keeps an existing entry: a type registered as "A" and then as "B" can be created by
    // both names, but NameOf gives "A".
    r.byType.emplace(type, name);
    return true;
}

bool ComponentRegistry::IsRegistered(const std::string& name) { return R().byName.count(name) != 0; }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto& r = R();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) {
        Log::Error("ComponentRegistry: unknown component type '" + name + "'");
        return nullptr;
    }
    return it->second.factory();
}

Component* ComponentRegistry::Add(GameObject* go, const std::string& name) {
    if (!go) return nullptr;
    auto c = Create(name);
    if (!c) return nullptr;
    return go->AddComponent(std::move(c));
}

std::string ComponentRegistry::NameOf(const Component& component) {
    auto& r = R();
    // typeid of a reference to a polymorphic object gives its dynamic type, so a derived component
    // is looked up as itself, not as Component.
    auto it = r.byType.find(std::type_index(typeid(component)));
    return it == r.byType.end() ? std::string() : it->second;
}

}  // namespace engine
