// The built-in text form of object templates (asset kind "template") and scenes (kind "scene"):
// JSON trees of scene objects with their components by registered type name (ComponentRegistry).
// Screen layouts have a richer format of their own (kind "layout"); FORMAT.md in this folder
// describes this one:
//
//   {"name": "Guide", "active": true, "ui": false, "layer": 0, "tag": "Untagged",
//    "position": [0, 0, 0], "eulerAngles": [0, 0, 0], "scale": [1, 1, 1],
//    "components": ["Mover"], "children": [ ...objects... ]}
//
// Every key is optional. A scene is {"roots": [ ...objects... ]}; an empty text is an empty scene.
// A tree that is not of this form (wrong types, an unknown component name, more than kMaxDepth
// levels) builds nothing: the error is logged with `what` and the part already made is destroyed.
#pragma once

#include <string_view>

namespace engine {

class GameObject;
class Transform;

class ObjectTree {
public:
    static constexpr int kMaxDepth = 64;

    // The tree's root object, made under `parent` (the root of the active scene for nullptr);
    // nullptr when the text is not an object tree.
    static GameObject* Build(std::string_view json, Transform* parent, std::string_view what);
    // Makes the scene's root objects in the active scene; false when the text is not a scene.
    static bool BuildScene(std::string_view json, std::string_view what);
};

}  // namespace engine
