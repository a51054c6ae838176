// A parsed and validated layout (format: engine/UI/LAYOUT_FORMAT.md): a tree of element nodes with
// their rectangles, components and field values, plus named templates. Made by Parse, which refuses
// (nullptr, with the resource name and the JSON path of the problem in the log) anything that does
// not match the format: unknown keys, component types or fields, values of the wrong type,
// references to paths that do not exist or lack the wanted component, nested layouts or templates
// that are missing or form a cycle. Instantiate with Layouts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/UI/ComponentFields.h"

namespace engine {

class LayoutAsset;

struct LayoutComponent {
    std::string type;
    bool enabled = true;
    std::vector<std::pair<const FieldInfo*, FieldValue>> fields;  // in the order written
    std::string path;                                            // JSON pointer, for messages
    std::string fieldsPath;                                      // JSON pointer of the fields
};

struct LayoutNode;

// What a copy changes on one object of the copied tree (the copy's root itself, or a descendant
// named by a path relative to it), applied in the order written.
struct LayoutOverride {
    std::string target;  // path relative to the copy's root; empty: the root itself
    std::string path;    // JSON pointer of the override, for messages
    std::optional<bool> active;
    // Rectangle / transform values to set (only the placement members of the node are used).
    std::vector<LayoutNode> placement;  // 0 or 1
    std::vector<LayoutComponent> fields;  // per component type: the fields to set on the first one
    std::vector<LayoutComponent> components;  // added
    std::vector<LayoutNode> children;         // appended
    std::vector<LayoutNode> replacement;      // 0 or 1: the object is replaced by this node
};

struct LayoutNode {
    std::string name;
    std::string path;  // JSON pointer of the node
    std::optional<bool> active;
    std::optional<int> layer;  // unset: the parent's layer ("UI" for the root of what is instantiated)
    std::optional<std::string> tag;
    bool isRect = true;
    // Rectangle values ("rect") or plain transform values ("transform"); unset ones keep defaults.
    std::optional<Vector2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin, offsetMax;
    std::optional<Vector3> localPosition, localEulerAngles, localScale;
    std::vector<LayoutComponent> components;
    std::vector<LayoutNode> children;
    // A copy of another layout's root or of a template: the node overrides the name, active flag,
    // layer, tag and rectangle / transform values of the copy's root, then applies `overrides`.
    bool isCopy = false;
    std::vector<LayoutOverride> overrides;
    std::shared_ptr<const LayoutAsset> copyOf;  // the other layout; nullptr: this layout
    std::string templateName;                    // empty: the layout's root
};

class LayoutAsset {
public:
    // Looks nested layouts up by resource name (nullptr when they cannot be loaded; the loader logs).
    using NestedLoader = std::function<std::shared_ptr<const LayoutAsset>(const std::string& name)>;

    struct ParseOptions {
        NestedLoader loader;                // empty: nested layouts come from Layouts::Load
        bool refuseUnknownSprites = false;  // a sprite the resolver does not know is refused, not warned of
        std::vector<std::string>* errors = nullptr;  // also gets each logged refusal line
    };

    // nullptr (logged) when the text does not match the format. Without a loader nested layouts
    // come from Layouts::Load.
    static std::shared_ptr<const LayoutAsset> Parse(std::string_view json, std::string_view name,
                                                    const NestedLoader& loader = {});
    static std::shared_ptr<const LayoutAsset> Parse(std::string_view json, std::string_view name,
                                                    const ParseOptions& options);

    const std::string& Name() const { return m_name; }
    const LayoutNode& Root() const { return m_root; }
    const LayoutNode* Template(std::string_view name) const;
    std::vector<std::string> TemplateNames() const;

private:
    friend struct LayoutParser;
    std::string m_name;
    LayoutNode m_root;
    std::map<std::string, LayoutNode, std::less<>> m_templates;
};

}  // namespace engine
