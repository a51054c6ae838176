// Serialised fields of component types, so that content (layout assets) can create components and
// set their fields by name. Each type registers once, at start-up, a table of fields with a type and
// a setter; registering also registers the type with ComponentRegistry under the same name.
//
//   ComponentFields::Register<Mover>("Mover")
//       .Field("speed", &Mover::SetSpeed)                                   // float
//       .Field<std::string>("label", [](Mover& m, std::string s) { m.label = std::move(s); })
//       .Enum<Mover::Mode>("mode", {"Walk", "Run"}, &Mover::SetMode)        // by name, in order
//       .Reference<RectTransform>("target", &Mover::SetTarget);             // a path in the layout
//
// Field types and their JSON forms (see engine/UI/LAYOUT_FORMAT.md): bool, int (integer in the
// 32-bit range), float (number), string, Vector2/3/4 ([x, y(, z(, w))]), Color ("#RRGGBB(AA)" or
// [r, g, b(, a)] in 0..1), enum (one of the names), sprite ("atlas/name" or {"atlas", "name",
// "size", "border"}; null for none), material (a name or {"name", "floats", "colors",
// "textureOffsets"}; null for none), string list, RectOffset ({"left", "right", "top", "bottom"}), a
// reference (a path within the layout to an object with a component of the wanted type; null for
// none). Values are checked when the asset is loaded, with no instance needed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Material.h"
#include "engine/Math/Math.h"
#include "engine/Core/RectTransform.h"
#include "engine/UI/RectOffset.h"
#include "engine/UI/Sprite.h"

namespace engine {

enum class FieldType { Bool, Int, Float, String, Vector2, Vector3, Vector4, Color, Enum, Sprite, Material, StringList,
                       RectOffset, Reference };

// A reference as written in the asset: a path relative to the layout's (or template's) root; empty
// for the root itself. `none` for null.
struct ReferencePath {
    std::string path;
    bool none = false;
};

using FieldValue = std::variant<std::monostate, bool, int32_t, float, std::string, Vector2, Vector3, Vector4, Color,
                                std::shared_ptr<const Sprite>, std::shared_ptr<Material>, std::vector<std::string>,
                                RectOffset, ReferencePath>;

struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Int;
    std::vector<std::string> enumNames;  // Enum: value i is enumNames[i]
    std::string referenceType;           // Reference: the wanted component type, for messages
    // Reference: whether an object (or a component of the object's type, for load-time checks)
    // can be referenced.
    std::function<bool(const GameObject&)> acceptsObject;
    std::function<bool(const Component&)> acceptsComponent;
    bool referenceNeedsRect = false;   // a RectTransform reference
    bool referenceAnyObject = false;   // a GameObject reference
    // Sets the value; for references `target` is the resolved object (nullptr for null).
    std::function<void(Component&, const FieldValue&, GameObject* target)> apply;
};

class FieldTable {
public:
    explicit FieldTable(std::string typeName) : m_typeName(std::move(typeName)) {}
    const std::string& TypeName() const { return m_typeName; }
    const FieldInfo* Find(std::string_view name) const;
    const std::deque<FieldInfo>& Fields() const { return m_fields; }
    // Adds or replaces a field (existing entries keep their address).
    void Put(FieldInfo info);

private:
    std::string m_typeName;
    std::deque<FieldInfo> m_fields;
};

template <class T>
class FieldTableBuilder;

class ComponentFields {
public:
    // Registers T (with ComponentRegistry too) and returns a builder for its fields. Registering a
    // type again adds to its table.
    template <class T>
    static FieldTableBuilder<T> Register(const std::string& typeName);
    // nullptr when the type has no table.
    static const FieldTable* Find(const std::string& typeName);
    // The table made for a type name (empty), for the builder.
    static FieldTable& TableFor(const std::string& typeName);
    // Reads a JSON value for the field; the error text is empty on success. `warning` (optional)
    // gets a note about a value that is accepted but suspicious (a sprite the resolver does not know).
    static std::string Parse(const FieldInfo& field, const nlohmann::ordered_json& value, FieldValue& out,
                             std::string* warning = nullptr);
    // "a number", "a string", ... for messages.
    static const char* TypeDescription(const FieldInfo& field);
};

template <class T>
class FieldTableBuilder {
public:
    explicit FieldTableBuilder(FieldTable& table) : m_table(table) {}

    // A field set with a member function of T (or of a base of T).
    template <class C, class A>
        requires std::is_base_of_v<C, T>
    FieldTableBuilder& Field(std::string name, void (C::*setter)(A)) {
        using V = std::remove_cvref_t<A>;
        return Field<V>(std::move(name), [setter](T& t, V v) { (t.*setter)(std::move(v)); });
    }
    // A field set with any callable.
    template <class V>
    FieldTableBuilder& Field(std::string name, std::function<void(T&, V)> setter) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = TypeOf<V>();
        f.apply = [setter](Component& c, const FieldValue& v, GameObject*) {
            if (auto* t = dynamic_cast<T*>(&c)) setter(*t, Convert<V>(v));
        };
        m_table.Put(std::move(f));
        return *this;
    }
    template <class E, class C>
        requires std::is_base_of_v<C, T> && std::is_enum_v<E>
    FieldTableBuilder& Enum(std::string name, std::vector<std::string> names, void (C::*setter)(E)) {
        return Enum<E>(std::move(name), std::move(names), std::function<void(T&, E)>([setter](T& t, E e) { (t.*setter)(e); }));
    }
    template <class E>
    FieldTableBuilder& Enum(std::string name, std::vector<std::string> names, std::function<void(T&, E)> setter) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldType::Enum;
        f.enumNames = std::move(names);
        f.apply = [setter](Component& c, const FieldValue& v, GameObject*) {
            if (auto* t = dynamic_cast<T*>(&c)) setter(*t, static_cast<E>(std::get<int32_t>(v)));
        };
        m_table.Put(std::move(f));
        return *this;
    }
    // A reference to an object of the layout: R is GameObject, RectTransform or a component type.
    template <class R, class C, class P>
        requires std::is_base_of_v<C, T>
    FieldTableBuilder& Reference(std::string name, void (C::*setter)(P*), std::string typeName = {}) {
        return Reference<R>(std::move(name), std::function<void(T&, R*)>([setter](T& t, R* r) { (t.*setter)(r); }),
                            std::move(typeName));
    }
    // `typeName` names R in messages ("Graphic"); "component" when empty.
    template <class R>
    FieldTableBuilder& Reference(std::string name, std::function<void(T&, R*)> setter, std::string typeName = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = FieldType::Reference;
        if constexpr (std::is_same_v<R, GameObject>) {
            f.referenceType = "GameObject";
            f.referenceAnyObject = true;
        } else if constexpr (std::is_same_v<R, RectTransform>) {
            f.referenceType = "RectTransform";
            f.referenceNeedsRect = true;
        } else {
            f.referenceType = typeName.empty() ? std::string("component") : std::move(typeName);
            f.acceptsComponent = [](const Component& c) { return dynamic_cast<const R*>(&c) != nullptr; };
        }
        f.acceptsObject = [](const GameObject& go) { return Resolve<R>(const_cast<GameObject*>(&go)) != nullptr; };
        f.apply = [setter](Component& c, const FieldValue&, GameObject* target) {
            if (auto* t = dynamic_cast<T*>(&c)) setter(*t, target ? Resolve<R>(target) : nullptr);
        };
        m_table.Put(std::move(f));
        return *this;
    }

private:
    template <class R>
    static R* Resolve(GameObject* go) {
        if constexpr (std::is_same_v<R, GameObject>) {
            return go;
        } else if constexpr (std::is_same_v<R, RectTransform>) {
            return go->transform()->IsRect() ? static_cast<RectTransform*>(go->transform()) : nullptr;
        } else {
            return go->GetComponent<R>();
        }
    }
    template <class V>
    static constexpr FieldType TypeOf() {
        if constexpr (std::is_same_v<V, bool>) return FieldType::Bool;
        else if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int>) return FieldType::Int;
        else if constexpr (std::is_same_v<V, float>) return FieldType::Float;
        else if constexpr (std::is_same_v<V, std::string>) return FieldType::String;
        else if constexpr (std::is_same_v<V, Vector2>) return FieldType::Vector2;
        else if constexpr (std::is_same_v<V, Vector3>) return FieldType::Vector3;
        else if constexpr (std::is_same_v<V, Vector4>) return FieldType::Vector4;
        else if constexpr (std::is_same_v<V, Color>) return FieldType::Color;
        else if constexpr (std::is_same_v<V, std::shared_ptr<const Sprite>>) return FieldType::Sprite;
        else if constexpr (std::is_same_v<V, std::shared_ptr<Material>>) return FieldType::Material;
        else if constexpr (std::is_same_v<V, std::vector<std::string>>) return FieldType::StringList;
        else if constexpr (std::is_same_v<V, engine::RectOffset>) return FieldType::RectOffset;
        else static_assert(sizeof(V) == 0, "unsupported field type");
    }
    template <class V>
    static V Convert(const FieldValue& v) {
        if constexpr (std::is_same_v<V, int>) return static_cast<int>(std::get<int32_t>(v));
        else if constexpr (std::is_same_v<V, std::shared_ptr<Material>>) {
            // Each instance gets its own copy of a material written in the asset.
            const auto& m = std::get<std::shared_ptr<Material>>(v);
            return m ? std::make_shared<Material>(*m) : nullptr;
        } else return std::get<V>(v);
    }

    FieldTable& m_table;
};

template <class T>
FieldTableBuilder<T> ComponentFields::Register(const std::string& typeName) {
    ComponentRegistry::Register<T>(typeName);
    return FieldTableBuilder<T>(TableFor(typeName));
}

}  // namespace engine
