/*
 * Turns JSON text into live scene objects. Build and BuildScene parse the text and hand each tree
 * to MakeNode, which checks one node, makes its object and calls itself for the children. Errors
 * are logged by Fail and travel back as nullptr or false, and a level that has already made its
 * object destroys it on the way out. An object stays inactive until its components and children
 * are in place.
 */
#include "engine/Content/ObjectTree.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Returns false so that a bool check can log and fail in one statement; callers that return a
// pointer add their own nullptr.
bool Fail(std::string_view what, const std::string& why) {
    Log::Error(fmt::format("ObjectTree: {}: {}", what, why));
    return false;
}

// A missing key is a success and leaves `out` at the caller's default. `out` is written only after
// all three numbers pass, so [1, 2, "x"] leaves it unchanged.
bool ReadVector(const json& node, const char* key, Vector3& out, std::string_view what) {
    auto it = node.find(key);
    if (it == node.end()) return true;
    if (!it->is_array() || it->size() != 3) return Fail(what, fmt::format("\"{}\" is not a list of 3 numbers", key));
    float v[3];
    for (size_t i = 0; i < 3; ++i) {
        if (!(*it)[i].is_number()) return Fail(what, fmt::format("\"{}\" is not a list of 3 numbers", key));
        v[i] = (*it)[i].get<float>();
    }
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

// Checks the node's keys and makes its object (children included) under `parent`.
GameObject* MakeNode(const json& node, Transform* parent, int depth, std::string_view what) {
    // The root is level 1, so the 64th level is still made and a node on the 65th is refused. This
    // also bounds the recursion.
    if (depth > ObjectTree::kMaxDepth) {
        Fail(what, fmt::format("objects nested deeper than {} levels", ObjectTree::kMaxDepth));
        return nullptr;
    }
    if (!node.is_object()) {
        Fail(what, "an object is not a JSON object");
        return nullptr;
    }
    auto str = [&](const char* key, std::string& out) {
        auto it = node.find(key);
        if (it == node.end()) return true;
        if (!it->is_string()) return Fail(what, fmt::format("\"{}\" is not a text", key));
        out = it->get<std::string>();
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        auto it = node.find(key);
        if (it == node.end()) return true;
        if (!it->is_boolean()) return Fail(what, fmt::format("\"{}\" is not true or false", key));
        out = it->get<bool>();
        return true;
    };
    std::string name = "GameObject", tag;
    bool active = true, ui = false;
    Vector3 position, euler, scale = Vector3::One();
    if (!str("name", name) || !str("tag", tag) || !flag("active", active) || !flag("ui", ui) ||
        !ReadVector(node, "position", position, what) || !ReadVector(node, "eulerAngles", euler, what) ||
        !ReadVector(node, "scale", scale, what))
        return nullptr;
    int layer = 0;
    if (auto it = node.find("layer"); it != node.end()) {
        // 3.0 is refused too, as it is stored as a float. An unsigned number too large for int64_t
        // turns negative in the conversion and fails the first range test.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31) {
            Fail(what, "\"layer\" is not a whole number from 0 to 31");
            return nullptr;
        }
        layer = static_cast<int>(it->get<int64_t>());
    }
    std::vector<std::string> components;
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            Fail(what, "\"components\" is not a list");
            return nullptr;
        }
        for (const auto& c : *it) {
            // Names are checked before the object is made, so an unknown one leaves nothing to
            // destroy at this level. A name listed twice is added twice.
            if (!c.is_string() || !ComponentRegistry::IsRegistered(c.get<std::string>())) {
                Fail(what, fmt::format("object \"{}\": component {} is not a registered type", name, c.dump()));
                return nullptr;
            }
            components.push_back(c.get<std::string>());
        }
    }
    const json* children = nullptr;
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Fail(what, "\"children\" is not a list");
            return nullptr;
        }
        children = &*it;
    }

    GameObject* go = ui ? GameObject::CreateUI(name, parent) : GameObject::Create(name, parent);
    // Deactivated first, so that no component wakes before the whole tree is made.
    go->SetActive(false);
    go->SetLayer(layer);
    if (!tag.empty()) go->SetTag(tag);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    for (const auto& c : components) {
        if (!ComponentRegistry::Add(go, c)) {
            Fail(what, fmt::format("object \"{}\": component {} could not be added", name, c));
            DestroyImmediate(go);
            return nullptr;
        }
    }
    if (children) {
        for (const auto& child : *children) {
            if (!MakeNode(child, go->transform(), depth + 1, what)) {
                // The failed child has already cleaned up after itself; destroying this object
                // takes the siblings made before it along.
                DestroyImmediate(go);
                return nullptr;
            }
        }
    }
    // A child's parent is still inactive here, so its components keep waiting; the root's call
    // comes last and is the one that can wake the tree.
    go->SetActive(active);
    return go;
}

}  // namespace

GameObject* ObjectTree::Build(std::string_view text, Transform* parent, std::string_view what) {
    // With exceptions turned off by the last argument, malformed text gives a discarded value
    // instead of a throw.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        Fail(what, "not JSON text");
        return nullptr;
    }
    return MakeNode(doc, parent, 1, what);
}

bool ObjectTree::BuildScene(std::string_view text, std::string_view what) {
    // The parser rejects empty text, so a blank scene has to be accepted before parsing.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return true;
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return Fail(what, "not JSON text");
    if (!doc.is_object()) return Fail(what, "a scene is a JSON object with \"roots\"");
    auto it = doc.find("roots");
    if (it == doc.end()) return true;
    if (!it->is_array()) return Fail(what, "\"roots\" is not a list");
    // Kept so that a bad root undoes the earlier ones: if the third fails, the first two are
    // destroyed.
    std::vector<GameObject*> made;
    for (const auto& root : *it) {
        GameObject* go = MakeNode(root, nullptr, 1, what);
        if (!go) {
            for (GameObject* m : made) DestroyImmediate(m);
            return false;
        }
        made.push_back(go);
    }
    return true;
}

}  // namespace engine
