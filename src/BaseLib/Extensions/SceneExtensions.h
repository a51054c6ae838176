// Small scene-graph look-ups used across the base library.
#pragma once

#include <string_view>

#include "engine/Core/GameObject.h"
#include "engine/Core/RectTransform.h"
#include "engine/Core/Transform.h"

namespace BaseLib {

class SceneExtensions {
public:
    // The descendant at the relative `path` when it is a rectangle (layout) node, else null.
    static engine::RectTransform* FindRectTransform(engine::Transform* node, std::string_view path) {
        if (!node) return nullptr;
        engine::Transform* t = node->Find(path);
        return t && t->IsRect() ? static_cast<engine::RectTransform*>(t) : nullptr;
    }

    // Component T of the descendant at `path`; null when there is no such descendant or component.
    template <class T>
    static T* Find(engine::Transform* node, std::string_view path) {
        if (!node) return nullptr;
        engine::Transform* t = node->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    // The object's component T; when it has none and `ifNotAdd` is true, a newly added one.
    template <class T>
    static T* GetComponent(engine::GameObject* obj, bool ifNotAdd) {
        if (!obj) return nullptr;
        if (T* c = obj->GetComponent<T>()) return c;
        return ifNotAdd ? obj->AddComponent<T>() : nullptr;
    }
    template <class T>
    static T* GetComponent(engine::Transform* node, bool ifNotAdd) {
        return node ? GetComponent<T>(node->gameObject(), ifNotAdd) : nullptr;
    }
};

}  // namespace BaseLib
