// Layout assets by resource name: loaded through a pluggable source, validated, cached, and
// instantiated into element trees.
//
// The default source reads "<content root>/ui/<name>.json" (engine::Paths::ContentRoot). Resource
// names are relative paths of letters, digits, '_', '-', '.', spaces and non-ASCII characters
// separated by '/' ("Common/SettingDialog"); names with empty, "." or ".." parts, a leading '/' or
// a backslash are refused, so a name can never reach outside the layout folder.
//
// Instantiating builds the tree with the root inactive, sets every field, resolves references, then
// activates the root (unless the layout says it is inactive): components see their fields already
// set in Awake and OnEnable. The copy's root keeps the node's name.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/UI/LayoutAsset.h"

namespace engine {

class GameObject;
class Transform;

class Layouts {
public:
    using Source = std::function<std::optional<std::string>(const std::string& resourceName)>;

    // Replaces the source (empty: the default file source) and forgets the cache.
    static void SetSource(Source source);
    // The validated asset (cached by name); nullptr (logged) when missing or refused.
    static std::shared_ptr<const LayoutAsset> Load(const std::string& resourceName);
    static void ClearCache();
    static bool IsValidResourceName(std::string_view name);

    // The element tree of a layout (or of one of its templates) under `parent` (the active scene's
    // root when nullptr); nullptr (logged) on failure.
    static GameObject* Instantiate(const std::string& resourceName, Transform* parent = nullptr);
    static GameObject* Instantiate(const LayoutAsset& asset, Transform* parent = nullptr);
    static GameObject* InstantiateTemplate(const std::string& resourceName, const std::string& templateName,
                                           Transform* parent = nullptr);
    static GameObject* InstantiateTemplate(const LayoutAsset& asset, const std::string& templateName,
                                           Transform* parent = nullptr);
};

}  // namespace engine
